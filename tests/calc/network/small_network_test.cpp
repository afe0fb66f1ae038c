// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "calc/network/network_search.h"
#include "calc/network/small_network.h"
#include "engine/network_text.h"
#include "tests/support/shape_of.h"

namespace kelmora {
namespace {

// The small network of `shape` with the parts `chosen`: the shape is read as
// a network of the marker parts 1R, 2R, 3R and 4R, each standing for one choice.
TSmallNetwork Build(TShape shape, const std::array<std::uint32_t, 4>& chosen) {
  std::string text = ShapeText(shape);
  char marker = '1';
  for (char& c : text) {
    if (c == 'x') c = marker++;
  }
  const auto convert = [&](const auto& self, const TNetwork& network) -> TSmallNetwork {
    if (network.Kind == TNetworkKind::Part) return TSmallNetwork::Part(chosen[static_cast<std::size_t>(network.Part) - 1]);
    if (network.Members.size() == 2) return TSmallNetwork::Group(network.Kind, {self(self, network.Members[0]), self(self, network.Members[1])});
    if (network.Members.size() == 3) {
      return TSmallNetwork::Group(network.Kind, {self(self, network.Members[0]), self(self, network.Members[1]),
                                                 self(self, network.Members[2])});
    }
    return TSmallNetwork::Group(network.Kind, {self(self, network.Members[0]), self(self, network.Members[1]),
                                               self(self, network.Members[2]), self(self, network.Members[3])});
  };
  return convert(convert, ReadNetwork(text));
}

// Every choice of parts for every shape from a set whose members and pairs
// tie to 12 digits in many ways (1k+1k and 2k, 2k2|2k2 and 1k1, 240R|240R and
// 120R, whose values differ in their last bits either way): the writer gives
// the text and the value of the canonical network.
TEST(SmallNetworkWriter, WritesAndValuesAsTheCanonicalNetwork) {
  const TPartsSet parts{7.5f, 15, 60, 120, 240, 500, 1000, 1100, 2200};
  TSmallNetworkWriter writer(parts);
  for (int s = 0; s < ShapeCount; ++s) {
    const auto shape = static_cast<TShape>(s);
    std::uint32_t combinations = 1;
    for (int k = 0; k < ShapeParts(shape); ++k) combinations *= static_cast<std::uint32_t>(parts.size());
    for (std::uint32_t code = 0; code < combinations; ++code) {
      std::array<std::uint32_t, 4> chosen{};
      for (std::uint32_t k = 0, rest = code; k < 4; ++k, rest /= static_cast<std::uint32_t>(parts.size())) {
        chosen[k] = rest % static_cast<std::uint32_t>(parts.size());
      }
      const TSmallNetwork small = Build(shape, chosen);
      const TNetwork network = small.Network(parts);
      const auto written = writer.Write(small);
      ASSERT_EQ(std::string(written.Text), NetworkText(network)) << ShapeText(shape) << " " << code;
      ASSERT_EQ(written.Value, NetworkValue(network)) << written.Text;
      EXPECT_EQ(ShapeOf(network), shape) << written.Text;
    }
  }
}

} // namespace
} // namespace kelmora
