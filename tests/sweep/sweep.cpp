// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
//
// Exhaustive checks, one float at a time:
//  - letter code, for 0 and every positive float: within the letters' range
//    FormatValue writes four or five characters with exactly one multiplier
//    letter, and ParseValue reads the text back to within the rounding of its
//    shown digits; beyond it FormatValue writes three significant digits in
//    exponent form, the nearest ones to the value; and every text is the one
//    written the plain way through FixedDecimals;
//  - the search's normalisation, for every positive float: the fast path gives
//    the index and exponent of the stepwise definition;
//  - search, for every float from 1 to 1000 and each of the 127 selections:
//    Lower < value < Upper, both members of the selection, next to each other
//    with Nearest the nearer one, or one apart with Nearest the member between;
//    and stepping on Upper (Lower) visits exactly the members in turn.
// Prints what it checked and the first failures; exits 1 on any failure.
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/errors.h"
#include "engine/find_preferred.h"
#include "engine/value_text.h"
#include "tests/support/letter_code_checks.h"
#include "tests/support/plain_value_text.h"

namespace kelmora {
namespace {

constexpr unsigned kThreads = 2;
constexpr std::uint64_t kExamplesShown = 5;

std::string Show(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g (%a)", static_cast<double>(value), static_cast<double>(value));
  return text;
}

class TFailures {
public:
  void Add(const std::string& what) {
    const std::lock_guard lock(mutex_);
    if (count_++ < kExamplesShown) std::printf("  FAIL %s\n", what.c_str());
  }
  std::uint64_t Count() const { return count_; }

private:
  std::mutex mutex_;
  std::uint64_t count_ = 0;
};

// Runs job(0) … job(count - 1) on kThreads threads.
void RunShared(unsigned count, const std::function<void(unsigned)>& job) {
  std::atomic<unsigned> next{0};
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (unsigned i = next++; i < count; i = next++) job(i);
    });
  }
  for (auto& thread : threads) thread.join();
}

void CheckValueText(float value, TFailures& failures) {
  const std::string text = FormatValue(value);
  if (const std::string plain = checks::PlainFormatValue(value); text != plain) {
    failures.Add("FormatValue(" + Show(value) + ") = '" + text + "', the plain way '" + plain + "'");
  }
  if (!checks::InLettersRange(value)) {
    if (!checks::IsExponentText(text) || !checks::ExponentTextIsNearest(value, text)) {
      failures.Add("FormatValue(" + Show(value) + ") = '" + text + "', beyond the letters");
    }
    return;
  }
  if ((text.size() != 4 && text.size() != 5) || !checks::IsLetterCode(text)) {
    failures.Add("FormatValue(" + Show(value) + ") = '" + text + "'");
    return;
  }
  try {
    const float back = ParseValue(text);
    if (!checks::ReadsBackWithinRounding(value, text, back)) {
      failures.Add("'" + text + "' from " + Show(value) + " reads back as " + Show(back));
    }
  } catch (const TKelmoraError& error) {
    failures.Add("'" + text + "' from " + Show(value) + ": " + error.what());
  }
}

constexpr std::uint32_t kLargestFloatBits = 0x7f7fffff;

// Runs check(value) for every float whose bits lie in first..last, in chunks
// shared by the threads.
template <typename Check>
std::uint64_t SweepFloats(std::uint32_t first, std::uint32_t last, const Check& check) {
  constexpr unsigned kChunks = 1024;
  const std::uint64_t count = std::uint64_t{last} - first + 1;
  RunShared(kChunks, [&](unsigned chunk) {
    const std::uint64_t begin = first + count * chunk / kChunks;
    const std::uint64_t end = first + count * (chunk + 1) / kChunks;
    for (std::uint64_t bits = begin; bits < end; ++bits) check(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
  });
  return count;
}

std::uint64_t SweepValueText(TFailures& failures) {
  return SweepFloats(0, kLargestFloatBits, [&](float value) { CheckValueText(value, failures); });
}


std::uint64_t SweepNormalise(TFailures& failures) {
  return SweepFloats(1, kLargestFloatBits, [&](float value) {
    const TMantissa fast = Normalise(value);
    const TMantissa steps = NormaliseStepwise(value);
    if (fast.Index != steps.Index || fast.Exponent != steps.Exponent) {
      failures.Add("Normalise(" + Show(value) + ") = " + std::to_string(fast.Index) + "e" +
                   std::to_string(fast.Exponent) + ", the steps give " + std::to_string(steps.Index) + "e" +
                   std::to_string(steps.Exponent));
    }
  });
}

// The members of a selection from 0.01 to 10000, ascending, each i × 10^m
// rounded once to single (the quotient by an exact power in double lies far
// from any single's midpoint at these exponents).
std::vector<float> Members(SeriesMask mask) {
  std::vector<float> members;
  for (int m = -4; m <= 1; ++m) {
    for (int i = PrefTableFirst; i < PrefTableLast; ++i) {
      if (!(PrefEntry(i) & mask)) continue;
      const double value = m < 0 ? i / std::pow(10.0, -m) : i * std::pow(10.0, m);
      members.push_back(static_cast<float>(value));
    }
  }
  members.push_back(10000.0f);
  return members;
}

std::string Describe(float value, SeriesMask mask, const PrefTriple& found) {
  return "FindPreferred(" + Show(value) + ", " + std::to_string(mask) + ") = {" + Show(found.Lower) + ", " +
         Show(found.Nearest) + ", " + Show(found.Upper) + "}";
}

// Where `value` stands in `members`, starting the search at `hint` (the values
// come in ascending order, so it is nearly always there or one further).
std::optional<std::size_t> Position(const std::vector<float>& members, float value, std::size_t& hint) {
  for (std::size_t i = hint; i < members.size() && i <= hint + 1; ++i) {
    if (members[i] == value) return hint = i;
  }
  const auto at = std::lower_bound(members.begin(), members.end(), value);
  if (at == members.end() || *at != value) return std::nullopt;
  return hint = static_cast<std::size_t>(at - members.begin());
}

std::uint64_t SweepSelection(SeriesMask mask, TFailures& failures) {
  const std::vector<float> members = Members(mask);

  // Each member from the last one below 1 up to 1000 has the members next to it
  // as Lower and Upper, so stepping either way visits every member in turn.
  const auto start = std::lower_bound(members.begin(), members.end(), 1.0f) - 1;
  for (auto at = start; *at <= 1000.0f; ++at) {
    const PrefTriple around = FindPreferred(*at, mask);
    if (around.Lower != at[-1] || around.Nearest != *at || around.Upper != at[1]) {
      failures.Add(Describe(*at, mask, around) + ": a member's neighbours are not the members next to it");
    }
  }

  std::uint64_t checked = 0;
  std::size_t lowerHint = 0;
  std::size_t upperHint = 0;
  const std::uint32_t last = std::bit_cast<std::uint32_t>(1000.0f);
  for (std::uint32_t bits = std::bit_cast<std::uint32_t>(1.0f); bits <= last; ++bits, ++checked) {
    const float value = std::bit_cast<float>(bits);
    const PrefTriple found = FindPreferred(value, mask);
    const auto lower = Position(members, found.Lower, lowerHint);
    const auto upper = Position(members, found.Upper, upperHint);
    if (!lower || !upper || !(found.Lower < value && value < found.Upper)) {
      failures.Add(Describe(value, mask, found) + ": Lower and Upper are not members around the value");
      continue;
    }
    const double toLower = static_cast<double>(value) - found.Lower;
    const double toUpper = static_cast<double>(found.Upper) - value;
    const float nearer = toLower > toUpper ? found.Upper : found.Lower;
    const bool adjacent = *upper == *lower + 1 && found.Nearest == nearer;
    const bool around = *upper == *lower + 2 && found.Nearest == members[*lower + 1];
    if (!adjacent && !around) failures.Add(Describe(value, mask, found) + ": Nearest is not the nearest member");
  }
  return checked;
}

std::uint64_t SweepSearch(TFailures& failures) {
  std::atomic<std::uint64_t> checked{0};
  RunShared(Series::All, [&](unsigned job) { checked += SweepSelection(static_cast<SeriesMask>(job + 1), failures); });
  return checked;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace
} // namespace kelmora

int main() {
  using namespace kelmora;
  TFailures failures;

  auto start = std::chrono::steady_clock::now();
  std::printf("letter code: 0 and every positive float\n");
  const std::uint64_t values = SweepValueText(failures);
  std::printf("letter code: %llu values in %.0f s\n", static_cast<unsigned long long>(values), SecondsSince(start));
  const std::uint64_t textFailures = failures.Count();

  start = std::chrono::steady_clock::now();
  std::printf("normalisation: every positive float, fast path against the steps\n");
  const std::uint64_t normalised = SweepNormalise(failures);
  std::printf("normalisation: %llu values in %.0f s\n", static_cast<unsigned long long>(normalised),
              SecondsSince(start));
  const std::uint64_t normaliseFailures = failures.Count() - textFailures;

  start = std::chrono::steady_clock::now();
  std::printf("search: every float from 1 to 1000, each of the 31 selections\n");
  const std::uint64_t searches = SweepSearch(failures);
  std::printf("search: %llu searches in %.0f s\n", static_cast<unsigned long long>(searches), SecondsSince(start));

  std::printf("failures: %llu letter code, %llu normalisation, %llu search\n",
              static_cast<unsigned long long>(textFailures), static_cast<unsigned long long>(normaliseFailures),
              static_cast<unsigned long long>(failures.Count() - textFailures - normaliseFailures));
  return failures.Count() == 0 ? 0 : 1;
}
