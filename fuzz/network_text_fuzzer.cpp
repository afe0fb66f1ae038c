// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
//
// Any text through ReadNetwork: a network whose text is one text (written
// again after reading it back, it stays the same, and from then on so does
// the network), or one of the two errors a network text can raise, its
// message short. A typed part may have more digits than its written text
// shows, so the first reading back may give other part values.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/network.h"
#include "engine/network_text.h"
#include "engine/value_text.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelmora;
  using namespace kelmora::fuzz;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const TNetwork network = ReadNetwork(text);
    const std::size_t parts = PartsOf(network).size();
    Require(parts >= 1 && parts <= std::size_t{NetworkTextMaxParts}, "1 to 64 parts", text);
    const std::string written = NetworkText(network);
    const TNetwork back = ReadNetwork(written);
    Require(PartsOf(back).size() == parts, "the same parts", written);
    // A part typed with more digits than its text shows reads back as another
    // value; from then on the network and its text stay what they are.
    const std::string again = NetworkText(back);
    Require(ReadNetwork(again) == back && NetworkText(ReadNetwork(again)) == again, "one text per network", again);
    const auto exact = [](const auto& self, const TNetwork& n) -> bool {
      if (n.Kind == TNetworkKind::Part) return LetterCodeIsExact(n.Part);
      return std::all_of(n.Members.begin(), n.Members.end(), [&](const TNetwork& m) { return self(self, m); });
    };
    if (exact(exact, network)) Require(back == network && again == written, "a written text reads back to its network", written);
    const long double value = NetworkValue(network);
    Require(value > 0 && std::isfinite(value), "a positive, finite value", written);
    Require(written.find(' ') == std::string::npos && written.find("()") == std::string::npos,
            "no spaces, no empty groups", written);
  } catch (const TKelmoraError& error) {
    const std::string_view message = error.what();
    if (error.Kind() == TErrorKind::InvalidNetwork) {
      Require(message == "Invalid network: " + CutForMessage(text, QuotedCharacters), "the message quotes the text cut short",
              message);
      Require(std::none_of(message.begin(), message.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }),
              "no control byte in the message", message);
    } else {
      Require(error.Kind() == TErrorKind::Overflow, "no error but an invalid network or an overflow", message);
    }
  }
  return 0;
}
