// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/network_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/errors.h"
#include "engine/parallel.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

// A value rounded to 12 significant digits, as printf rounds it (correctly):
// the decimal exponent and the 12 digits as one integer.
std::pair<int, std::int64_t> Rounded12(long double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.11Le", value);
  // "d.ddddddddddde±x": the digits without the point, then the exponent.
  std::int64_t digits = text[0] - '0';
  const char* c = text + 2;
  for (; *c >= '0' && *c <= '9'; ++c) digits = digits * 10 + (*c - '0');
  return {std::atoi(c + 1), digits};
}

// Merges members of the same kind into their group and drops groups of one,
// so that the order below sees each group's final members.
TNetwork Flattened(TNetwork network) {
  if (network.Kind == TNetworkKind::Part) return network;
  std::vector<TNetwork> members;
  for (TNetwork& member : network.Members) {
    TNetwork flat = Flattened(std::move(member));
    if (flat.Kind == network.Kind) {
      for (TNetwork& inner : flat.Members) members.push_back(std::move(inner));
    } else {
      members.push_back(std::move(flat));
    }
  }
  if (members.size() == 1) return std::move(members.front());
  return TNetwork::Group(network.Kind, std::move(members));
}

struct TWritten {
  TNetwork Network;
  long double Value;
  std::string Text; // as a member writes it: a group in parentheses
};

// Orders a flattened network's groups and writes it.
TWritten Written(TNetwork network) {
  if (network.Kind == TNetworkKind::Part) {
    const float part = network.Part;
    return {std::move(network), part, PartText(part)};
  }
  std::vector<TWritten> members;
  members.reserve(network.Members.size());
  for (TNetwork& member : network.Members) members.push_back(Written(std::move(member)));
  std::sort(members.begin(), members.end(), [](const TWritten& a, const TWritten& b) {
    const int order = CompareTo12Digits(a.Value, b.Value);
    return order != 0 ? order < 0 : a.Text < b.Text;
  });

  const char join = network.Kind == TNetworkKind::Series ? '+' : '|';
  std::string text = "(";
  TGroupValue value(network.Kind);
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (i > 0) text.push_back(join);
    text.append(members[i].Text);
    value.Add(members[i].Value);
    network.Members[i] = std::move(members[i].Network);
  }
  text.push_back(')');
  return {std::move(network), value.Value(), std::move(text)};
}

std::string OuterText(TWritten written) {
  std::string& text = written.Text;
  if (written.Network.Kind != TNetworkKind::Part) text = text.substr(1, text.size() - 2);
  return std::move(text);
}

// Recursive descent over the text without its spaces: sum := product ('+'
// product)*, product := factor ('|' factor)*, factor := part | '(' sum ')'.
class TNetworkReader {
public:
  explicit TNetworkReader(std::string_view typed) : typed_(typed) {
    text_.reserve(typed.size());
    for (const char c : typed) {
      if (c != ' ' && c != '\t') text_.push_back(c);
    }
  }

  TNetwork Read() {
    TNetwork network = Sum(0);
    if (position_ != text_.size()) Refuse();
    return network;
  }

private:
  [[noreturn]] void Refuse() const { throw TKelmoraError::InvalidNetwork(typed_); }

  bool Take(char c) {
    if (position_ < text_.size() && text_[position_] == c) {
      ++position_;
      return true;
    }
    return false;
  }

  TNetwork Sum(int depth) { return Chain(TNetworkKind::Series, '+', depth); }

  TNetwork Chain(TNetworkKind kind, char join, int depth) {
    std::vector<TNetwork> members;
    do {
      members.push_back(kind == TNetworkKind::Series ? Chain(TNetworkKind::Parallel, '|', depth) : Factor(depth));
    } while (Take(join));
    if (members.size() == 1) return std::move(members.front());
    return TNetwork::Group(kind, std::move(members));
  }

  TNetwork Factor(int depth) {
    if (Take('(')) {
      if (depth == NetworkTextMaxDepth) Refuse();
      TNetwork inner = Sum(depth + 1);
      if (!Take(')')) Refuse();
      return inner;
    }
    const std::size_t start = position_;
    while (position_ < text_.size() && HasLetterCodeMeaning(text_[position_])) ++position_;
    if (position_ == start || ++parts_ > NetworkTextMaxParts) Refuse();
    // "4R99" is the 4R99 of the series, not a single a unit or two away from it.
    const float value = ParseShownValue(std::string_view(text_).substr(start, position_ - start));
    // A part the letter code cannot write could not be read back from the network's text.
    if (!IsPartValue(value)) Refuse();
    return TNetwork::OfPart(value);
  }

  std::string_view typed_;
  std::string text_;
  std::size_t position_ = 0;
  int parts_ = 0;
};

} // namespace

std::string PartText(float value) { return LetterCode(ShownValue(value).value_or(value)); }

int CompareTo12Digits(long double a, long double b) {
  // Values this far apart differ in their 12th digit whatever the rounding;
  // only closer ones need the digits themselves.
  constexpr long double kApart = 2e-11L;
  if (a == b) return 0;
  if (std::fabs(a - b) > kApart * std::fmax(std::fabs(a), std::fabs(b))) return a > b ? -1 : 1;
  const auto ra = Rounded12(a);
  const auto rb = Rounded12(b);
  if (ra == rb) return 0;
  return ra > rb ? -1 : 1;
}

TNetwork Canonical(TNetwork network) { return Written(Flattened(std::move(network))).Network; }

std::string NetworkText(const TNetwork& network) { return OuterText(Written(Flattened(network))); }

TNetwork ReadNetwork(std::string_view text) { return Canonical(TNetworkReader(text).Read()); }

} // namespace kelmora
