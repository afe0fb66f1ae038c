// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <bit>
#include <optional>
#include <string>
#include <gtest/gtest.h>

#include "engine/colour_bands.h"
#include "engine/find_preferred.h"
#include "engine/series_table.h"
#include "engine/smd_code.h"

namespace kelmora {
namespace {

using namespace Series;

// The table's order: coarsest first, each row's bit its own, names and access keys distinct.
TEST(SeriesTable, OneRowPerSeriesFromTheCoarsest) {
  SeriesMask seen = 0;
  std::size_t previousCount = 0;
  for (const TSeriesRow& row : SeriesTable) {
    EXPECT_EQ(std::popcount(row.Bit), 1) << row.Name;
    EXPECT_EQ(seen & row.Bit, 0) << row.Name;
    seen = static_cast<SeriesMask>(seen | row.Bit);
    EXPECT_GT(row.Values.size(), previousCount) << row.Name;
    previousCount = row.Values.size();
    EXPECT_EQ("E" + std::to_string(row.Values.size()), row.Name);
    EXPECT_EQ(SeriesNamed(row.Name), row.Bit) << row.Name;
    EXPECT_NE(AccessKey(row.Caption), '\0') << row.Name;
    std::string caption(row.Caption);
    caption.erase(caption.find('&'), 1);
    EXPECT_EQ(caption, row.Name);
  }
  EXPECT_EQ(seen, Series::All);
  EXPECT_EQ(SeriesNamed("e48"), Series::E48);
  EXPECT_EQ(SeriesNamed("E3"), Series::E3);
  for (const char* name : {"E5", "E", "", "E48 ", "E480", "e1"}) EXPECT_FALSE(SeriesNamed(name)) << name;
  EXPECT_EQ(AccessKey("E4&8"), '8');
  EXPECT_EQ(AccessKey("E48"), '\0');
  EXPECT_EQ(AccessKey("E48&"), '\0');
}

// E3 and E48 in the search and in the markings: E3 like E6 (three bands, the
// three-digit SMD code), E48 with three digits and a red band, the
// four-digit SMD code and EIA-96; the tightest selected series marks.
TEST(SeriesTable, E3AndE48SearchAndMark) {
  struct Case {
    float value;
    SeriesMask mask;
    PrefTriple around;
    const char* bands;
    const char* smd;
    const char* eia96;
  };
  const Case kCases[] = {
      {4700, E3, {2200, 4700, 10000}, "yellow violet red", "472", nullptr},
      {2200, E3, {1000, 2200, 4700}, "red red red", "222", nullptr},
      {100, E3, {47, 100, 220}, "brown black brown", "101", nullptr},
      {6800, E3, {4700, 4700, 10000}, "blue grey red", "682", nullptr}, // no E3 value: two digits
      {4700, E3 | E24, {4300, 4700, 5100}, "yellow violet red gold", "472", nullptr},
      {10000, E48, {9530, 10000, 10500}, "brown black black red red", "1002", "01C"},
      {1050, E48, {1000, 1050, 1100}, "brown black green brown red", "1051", "03B"},
      {4870, E48, {4640, 4870, 5110}, "yellow grey violet brown red", "4871", "67B"},
      {953, E48, {909, 953, 1000}, "white green orange black red", "9530", "95A"},
      {1020, E48, {1000, 1000, 1050}, nullptr, "1021", nullptr}, // E96's, not E48's
      {1000, E3 | E48, {953, 1000, 1050}, "brown black black brown red", "1001", "01B"},
      {1000, E24 | E48, {953, 1000, 1050}, "brown black black brown red", "1001", "01B"},
      {1000, E48 | E96, {976, 1000, 1020}, "brown black black brown brown", "1001", "01B"},
      {4700, E3 | E48, {4640, 4700, 4870}, "yellow violet red", "472", nullptr},
  };
  const auto text = [](const std::optional<std::string>& code) { return code.value_or("none"); };
  for (const auto& c : kCases) {
    const std::string label = std::to_string(c.value) + " mask " + std::to_string(c.mask);
    const PrefTriple found = FindPreferred(c.value, c.mask);
    EXPECT_EQ(found.Lower, c.around.Lower) << label;
    EXPECT_EQ(found.Nearest, c.around.Nearest) << label;
    EXPECT_EQ(found.Upper, c.around.Upper) << label;
    const auto bands = BandColours(c.value, c.mask);
    EXPECT_EQ(bands ? BandText(*bands) : "none", c.bands ? c.bands : "none") << label;
    EXPECT_EQ(text(SmdCode(c.value, c.mask)), c.smd) << label;
    EXPECT_EQ(text(Eia96Code(c.value, c.mask)), c.eia96 ? c.eia96 : "none") << label;
  }
}

} // namespace
} // namespace kelmora
