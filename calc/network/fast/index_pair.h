// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelmora {

// Two part indices and a flag in the 32 bits an entry of the key sort
// carries below its key: the first index from bit 15, the second from bit 0,
// the flag at bit 30. 15 bits hold the indices of the largest parts set a
// four-part search takes.
//   TIndexPair::Pack(3, 1, true) -> 0x40018001
struct TIndexPair {
  static constexpr unsigned IndexBits = 15;
  static constexpr std::size_t MaxParts = std::size_t{1} << IndexBits;

  static constexpr std::uint32_t Pack(std::size_t first, std::size_t second, bool flag) {
    return (flag ? kFlag : 0) | static_cast<std::uint32_t>(first) << IndexBits | static_cast<std::uint32_t>(second);
  }
  static constexpr std::size_t First(std::uint32_t packed) { return (packed >> IndexBits) & kIndexMask; }
  static constexpr std::size_t Second(std::uint32_t packed) { return packed & kIndexMask; }
  static constexpr bool Flag(std::uint32_t packed) { return (packed & kFlag) != 0; }

private:
  static constexpr std::uint32_t kIndexMask = (1u << IndexBits) - 1;
  static constexpr std::uint32_t kFlag = 1u << (2 * IndexBits);
};

} // namespace kelmora
