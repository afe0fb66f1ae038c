// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// Random stock lists as users have them, for the tests that compare the pages
// with the list written out: from one part to 5,000, some of them series
// values, some not, duplicates among the lines, a few values beyond what the
// letter code writes; with a selection of series or none, with a range or not.

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calc/part_values.h"
#include "calc/stock_file.h"
#include "engine/find_preferred.h"
#include "engine/pref_table.h"
#include "engine/value_text.h"

namespace kelmora::testing {

struct TStockSample {
  std::string What;
  SeriesMask Mask = 0;
  std::vector<float> Stock; // sorted and distinct; empty: no stock list
  std::optional<TPartsRange> Range;

  TPartsChoice Choice() const { return {Mask, Stock.empty() ? nullptr : &Stock, Range}; }
};

inline float LogUniform(std::mt19937& random, double lowExponent, double highExponent) {
  return static_cast<float>(std::pow(10.0, std::uniform_real_distribution<double>(lowExponent, highExponent)(random)));
}

// Run n of a series of samples: every third without series, every fifth
// without a stock list but with a range (the series alone are the search's
// own), every fourth with a range.
inline TStockSample RandomStockSample(std::mt19937& random, int n) {
  TStockSample sample;
  const bool withStock = n % 5 != 4;
  sample.Mask = withStock && n % 3 == 0 ? SeriesMask{0}
                                        : static_cast<SeriesMask>(std::uniform_int_distribution<int>(1, Series::All)(random));
  if (withStock) {
    const auto count = static_cast<int>(std::lround(std::pow(5000.0, std::uniform_real_distribution<double>(0, 1)(random))));
    std::vector<std::string> lines;
    std::vector<float> direct;
    const auto pick = [&](int size) { return std::uniform_int_distribution<int>(0, size - 1)(random); };
    for (int i = 0; i < count; ++i) {
      const int kind = pick(20);
      if (kind < 7) {
        // A value of some series, which the selection may or may not hold.
        int index = 0;
        do index = std::uniform_int_distribution<int>(PrefTableFirst, PrefTableLast - 1)(random);
        while (PrefEntry(index) == 0);
        direct.push_back(SeriesValue(index, std::uniform_int_distribution<int>(-14, 12)(random)));
      } else if (kind < 16 || lines.empty()) {
        // A letter-code value of one to three digits, as a user writes it.
        const float value = LogUniform(random, -11.9, 14.9);
        std::string text = LetterCode(value);
        if (kind == 15 && text.size() > 2) text.pop_back();
        lines.push_back(text);
      } else if (kind < 19) {
        lines.push_back(lines[static_cast<std::size_t>(pick(static_cast<int>(lines.size())))]);
      } else {
        direct.push_back(pick(2) == 0 ? LogUniform(random, -20, -12.1) : LogUniform(random, 15.1, 30));
      }
    }
    std::string contents;
    for (const std::string& line : lines) contents += line + '\n';
    if (!contents.empty()) {
      const TPartsSet read = PartsFromStock(contents, "sample");
      direct.insert(direct.end(), read.begin(), read.end());
    }
    std::sort(direct.begin(), direct.end());
    direct.erase(std::unique(direct.begin(), direct.end()), direct.end());
    sample.Stock = std::move(direct);
  }
  if (n % 4 == 1 || !withStock) {
    // Around the stock's middle where there is one, so that the range holds some of it.
    // and without one over a decade at least, where every series has values.
    const float middle = sample.Stock.empty() ? LogUniform(random, -3, 9) : sample.Stock[sample.Stock.size() / 2];
    const double least = sample.Stock.empty() ? 0.5 : 0;
    sample.Range = TPartsRange{middle / LogUniform(random, least, 3), middle * LogUniform(random, least, 3)};
    // Ends that are series values half the time, where an end's own test decides.
    if (sample.Mask != 0 && n % 8 == 1) {
      sample.Range->Min = FindPreferred(sample.Range->Min, sample.Mask).Nearest;
      sample.Range->Max = std::max(sample.Range->Min, FindPreferred(sample.Range->Max, sample.Mask).Nearest);
    }
  }
  sample.What = "sample " + std::to_string(n) + ": mask " + std::to_string(sample.Mask) + ", " +
                std::to_string(sample.Stock.size()) + " stock parts" +
                (sample.Range ? ", range " + LetterCode(sample.Range->Min) + ".." + LetterCode(sample.Range->Max) : "");
  return sample;
}

// A value to look up: a part, a single next to one, one halfway between two,
// or any value from far below the parts to far above them.
inline float RandomProbe(std::mt19937& random, const std::vector<float>& parts) {
  const int kind = std::uniform_int_distribution<int>(0, 9)(random);
  const auto part = [&] {
    // The parts up to 1e37: near the top of the singles a series' next value overflows.
    const auto end = std::upper_bound(parts.begin(), parts.end(), 1e37f);
    const auto index = std::uniform_int_distribution<long>(0, std::max<long>(0, end - parts.begin() - 1))(random);
    return parts[static_cast<std::size_t>(index)];
  };
  switch (kind) {
  case 0: case 1: case 2: return part();
  case 3: return std::nextafter(part(), 0.0f);
  case 4: return std::nextafter(part(), 1e38f);
  case 5: {
    const float a = part();
    const auto next = std::upper_bound(parts.begin(), parts.end(), a);
    return next == parts.end() ? a * 2 : static_cast<float>((static_cast<double>(a) + *next) / 2);
  }
  case 6: return 0;
  default: return LogUniform(random, -16, 22);
  }
}

} // namespace kelmora::testing
