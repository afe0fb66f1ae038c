// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/plan/plan_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "calc/leg_form.h"
#include "calc/network/divider_calc.h"
#include "calc/network/leg_form_calc.h"
#include "calc/network/network_limits.h"
#include "calc/ratio_text.h"
#include "calc/stock_file.h"
#include "calc/text_file.h"
#include "engine/errors.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

// Turns a plan's text into a sorted list of parts at hand and a list of needs, one line at a time.
// A line loses its comment, is split into fields and is read either as a 'have' line or as a need,
// whose kind selects a rule for its inputs and part counts. Options are read before the inputs are
// checked, since the pin current belongs to that check. The first fault ends the reading with an
// error naming file and line, so a caller gets a whole plan or none.
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.";

// What a kind takes: the names of its inputs, as messages call them, and its parts.
struct TKindRule {
  std::string_view Word;
  TNeedKind Kind;
  std::array<std::string_view, 2> Inputs;
  // How many entries of Inputs are in use; the limit stands in the field right after them.
  std::size_t InputCount;
  // Both the part count of a need without 'parts' and the least that option accepts.
  int FewestParts;
};

constexpr TKindRule kKinds[] = {
    {"value", TNeedKind::Value, {"V", ""}, 1, 1},
    {"divider", TNeedKind::Divider, {"NUM", "DEN"}, 2, DefaultDividerParts},
    {"feedback", TNeedKind::Feedback, {"VREF", "VOUT"}, 2, DefaultDividerParts},
    {"gain", TNeedKind::Gain, {"G", ""}, 1, DefaultDividerParts},
    {"ratio", TNeedKind::Ratio, {"K", ""}, 1, DefaultDividerParts},
};

// Must keep the order of kOptionWords: ReadOptions casts a word's index there to this type.
enum class TOption : std::uint8_t { Ro, Parts, Worst, Vref, Pin };
constexpr std::array<std::string_view, 5> kOptionWords = {"ro", "parts", "worst", "vref", "pin"};

// The fields of a line's text, split at runs of spaces and tabs.
void SplitFields(std::string_view text, std::vector<std::string_view>& fields) {
  fields.clear();
  for (;;) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    // The loop ends here alone, so trailing blanks add no empty field.
    if (first == std::string_view::npos) return;
    text.remove_prefix(first);
    // Without a further blank the search gives npos, which min turns into the length, so the last
    // field runs to the end of the text.
    const std::size_t end = std::min(text.find_first_of(kBlanks), text.size());
    fields.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
}

// The place of a line, which every message about it starts with.
class TPlace {
public:
  TPlace(std::string_view file, std::size_t line) : file_(file), line_(line) {}
  // Being noreturn, it lets callers go on after a check as if it had passed, and lets
  // ReadInputNumber end in a catch without a return.
  [[noreturn]] void Refuse(const std::string& what) const {
    throw TKelmoraError::InvalidInput(EscapeForMessage(file_) + ":" + std::to_string(line_) + ": " + what);
  }

private:
  // A view, so the file name must outlive the place.
  std::string_view file_;
  std::size_t line_;
};

// "1%", "0.05%": a decimal without sign or exponent, and the '%'. The text
// before the '%', or nothing for any other text.
std::optional<std::string_view> PercentDigits(std::string_view field) {
  if (!field.ends_with('%')) return std::nullopt;
  field.remove_suffix(1);
  // Only the characters are tested here: an empty text or "1.2.3" passes, and whoever reads the
  // digits decides on it.
  if (field.find_first_not_of("0123456789.") != std::string_view::npos) return std::nullopt;
  return field;
}

// A percentage above 0, the decimal rounded once to long double.
long double ReadPercent(const TPlace& place, std::string_view option, std::string_view field) {
  const std::string name = "'" + std::string(option) + "'";
  const auto digits = PercentDigits(field);
  std::optional<long double> percent;
  try {
    if (digits) percent = ReadRatioText(*digits, ".");
  } catch (const TKelmoraError&) {
    // beyond the extended range
  }
  // Empty both for a field that is no percentage and for digits the reader threw on, so the two
  // share one message.
  if (!percent) place.Refuse(name + " must be a percentage such as 1%: " + QuoteForMessage(field));
  if (!(*percent > 0)) place.Refuse(name + " must be above 0%: " + QuoteForMessage(field));
  return *percent;
}

// A resistance as a stock line gives it: the single nearest to the decimal
// it spells, within the letters.
float ReadResistance(const TPlace& place, std::string_view text) {
  const std::optional<float> value = ReadSpelledValue(text);
  if (!value || !IsPartValue(*value)) place.Refuse(QuoteForMessage(text) + " is not a value in letter code");
  return *value;
}

// A part already on the board, as a stock line is one: its text shows it.
float ReadHaveValue(const TPlace& place, std::string_view text) {
  const TPartText part = ReadPartText(text);
  if (part.Fault == TPartTextFault::NotAValue) place.Refuse(QuoteForMessage(text) + " is not a value in letter code");
  if (part.Fault == TPartTextFault::MoreDigits) {
    place.Refuse(QuoteForMessage(text) + " has more digits than a letter code shows");
  }
  return part.Value;
}

// "MIN..MAX" in letter code, MIN from 0 up to MAX.
std::pair<float, float> ReadRo(const TPlace& place, std::string_view text) {
  // "1k..10k" splits at index 2 into "1k" and "10k". Without ".." both bounds stay empty and meet
  // the same refusal as unreadable ones.
  const std::size_t dots = text.find("..");
  const auto bound = [&](std::string_view part) { return ReadSpelledValue(part); };
  const auto min = dots == std::string_view::npos ? std::nullopt : bound(text.substr(0, dots));
  const auto max = dots == std::string_view::npos ? std::nullopt : bound(text.substr(dots + 2));
  // A MIN of 0 and a MIN equal to MAX are both accepted; a MAX of 0 is not.
  if (!min || !max || *min < 0 || !(*max > 0) || *min > *max) {
    place.Refuse("'ro' needs MIN..MAX, two resistances, the smaller first: " + QuoteForMessage(text));
  }
  return {*min, *max};
}

int ReadParts(const TPlace& place, std::string_view text, int fewest) {
  // With digits alone, and fields never being empty, the std::stoi below always has a number to
  // read.
  if (text.find_first_not_of("0123456789") != std::string_view::npos) {
    place.Refuse("'parts' must be a whole number: " + QuoteForMessage(text));
  }
  // Leading zeros do not count as digits: "0003" has one significant digit and reads as 3. For
  // "000" the search gives npos, min makes it the length, and the count is 0.
  const std::size_t significant = std::min(text.find_first_not_of('0'), text.size());
  // More than two significant digits become one above the maximum, which the range check refuses.
  // std::stoi never sees them, as it would throw its own exception on a number too long for an
  // int.
  const int parts = text.size() - significant > 2 ? MaxNetworkParts + 1 : std::stoi(std::string(text));
  if (parts < fewest || parts > MaxNetworkParts) {
    place.Refuse("parts " + CutForMessage(text, QuotedCharacters) + " out of range " + std::to_string(fewest) + ".." +
                 std::to_string(MaxNetworkParts));
  }
  return parts;
}

// A number as the pages read theirs.
long double ReadInputNumber(const TPlace& place, std::string_view input, std::string_view text) {
  try {
    return ReadRatioText(text, ".");
  } catch (const TKelmoraError&) {
    // The reader's own error names neither line nor input, so it is replaced by one that does.
    place.Refuse(std::string(input) + " is not a number: " + QuoteForMessage(text));
  }
}

// The inputs as their page takes them: numbers, within the form's range.
void CheckInputs(const TPlace& place, const TKindRule& rule, const TPlanNeed& need) {
  if (need.Kind == TNeedKind::Value) {
    // Called for its refusal alone: the need keeps the text, and LinesWithin reads it again.
    ReadResistance(place, need.Inputs[0]);
    return;
  }
  std::array<long double, 2> numbers{};
  for (std::size_t i = 0; i < rule.InputCount; ++i) numbers[i] = ReadInputNumber(place, rule.Inputs[i], need.Inputs[i]);
  if (need.Kind == TNeedKind::Divider) {
    // Negated comparisons refuse a NaN quotient as well. 1 / 4 = 0.25 passes; 4 / 4 = 1 does not.
    if (!(numbers[0] / numbers[1] > 0) || !(numbers[0] / numbers[1] < 1)) {
      place.Refuse("the ratio NUM / DEN must be above 0 and below 1: " + QuoteForMessage(need.Inputs[0]) + " / " +
                   QuoteForMessage(need.Inputs[1]));
    }
    return;
  }
  TLegFormTexts texts;
  texts.Kind = need.Kind == TNeedKind::Feedback ? TLegFormKind::Feedback
               : need.Kind == TNeedKind::Gain   ? TLegFormKind::Gain
                                                : TLegFormKind::Ratio;
  // The last input is VOUT for feedback and the single G or K otherwise, the same choice
  // LinesWithin makes.
  texts.Target = need.Inputs.back();
  if (need.Kind == TNeedKind::Feedback) {
    texts.Vref = need.Inputs[0];
    texts.PinCurrent = need.PinCurrent;
  }
  try {
    // The form is dropped; the call is made for the errors it raises, so that a bad need fails
    // here with its line and not later in the search.
    ReadLegForm(texts, ".");
  } catch (const TKelmoraError& error) {
    // The inputs are numbers by now: what is none is the pin current.
    if (error.Kind() == TErrorKind::InvalidNumber || error.Kind() == TErrorKind::Overflow) {
      place.Refuse("'pin' must be a current such as 50n or -1u: " + QuoteForMessage(need.PinCurrent));
    }
    place.Refuse(error.what());
  }
}

// The options after the limit, each at most once.
void ReadOptions(const TPlace& place, std::span<const std::string_view> fields, const TKindRule& rule,
                 TPlanNeed& need) {
  std::array<bool, kOptionWords.size()> given{};
  // Words stand at even indexes and their values right after: "parts 3 worst 2%" has its words at
  // 0 and 2.
  for (std::size_t i = 0; i < fields.size(); i += 2) {
    const auto word = std::find(kOptionWords.begin(), kOptionWords.end(), fields[i]);
    if (word == kOptionWords.end()) place.Refuse("unknown option " + QuoteForMessage(fields[i]));
    const auto option = static_cast<TOption>(word - kOptionWords.begin());
    const std::string quoted = "'" + std::string(*word) + "'";
    if (option == TOption::Ro && need.Kind == TNeedKind::Value) {
      place.Refuse(quoted + " is only for divider, feedback, gain and ratio");
    }
    if ((option == TOption::Vref || option == TOption::Pin) && need.Kind != TNeedKind::Feedback) {
      place.Refuse(quoted + " is only for feedback");
    }
    if (given[static_cast<std::size_t>(option)]) place.Refuse("option " + quoted + " given twice");
    given[static_cast<std::size_t>(option)] = true;
    // Has to come before fields[i + 1] is read: in "parts 3 worst" the last word is at 2 and the
    // size is 3.
    if (i + 1 == fields.size()) place.Refuse("option " + quoted + " needs a value");
    const std::string_view value = fields[i + 1];
    switch (option) {
    case TOption::Ro: need.Ro = ReadRo(place, value); break;
    case TOption::Parts: need.Parts = ReadParts(place, value, rule.FewestParts); break;
    case TOption::Worst: need.Worst = ReadPercent(place, "worst", value); break;
    case TOption::Vref: {
      const auto digits = PercentDigits(value);
      // A missing '%' and digits that TTolerance::Read turns down both leave this empty, and so
      // get the same message.
      need.VrefTolerance = digits ? TTolerance::Read(*digits) : std::nullopt;
      if (!need.VrefTolerance) {
        place.Refuse("'vref' must be a tolerance from 0% up to below 100%: " + QuoteForMessage(value));
      }
      break;
    }
    // Kept as text; CheckInputs has it read together with the rest of the form.
    case TOption::Pin: need.PinCurrent = value; break;
    }
  }
}

TPlanNeed ReadNeed(const TPlace& place, std::span<const std::string_view> fields) {
  TPlanNeed need;
  // fields[0] exists because ReadPlanText passes no line without fields.
  if (fields[0].find_first_not_of(kNameCharacters) != std::string_view::npos) {
    place.Refuse("not a name (letters, digits, _ - .): " + QuoteForMessage(fields[0]));
  }
  need.Name = fields[0];
  if (fields.size() < 2) {
    place.Refuse(QuoteForMessage(fields[0]) + " needs a kind: value, divider, feedback, gain or ratio");
  }
  const auto rule = std::find_if(std::begin(kKinds), std::end(kKinds),
                                 [&](const TKindRule& kind) { return kind.Word == fields[1]; });
  if (rule == std::end(kKinds)) place.Refuse("unknown kind " + QuoteForMessage(fields[1]));
  need.Kind = rule->Kind;
  need.Parts = rule->FewestParts;
  // The limit's index, after name, kind and inputs. In "vcc divider 1 3 1% parts 3" it is 4, with
  // the inputs at 2 and 3 and the options from 5; for 'value' it is 3.
  const std::size_t withinAt = 2 + rule->InputCount;
  // Equality means that only the limit is missing, less that an input is too; one message names
  // all that the kind takes.
  if (fields.size() <= withinAt) {
    std::string inputs;
    for (std::size_t i = 0; i < rule->InputCount; ++i) inputs.append(rule->Inputs[i]).append(" ");
    place.Refuse("'" + std::string(rule->Word) + "' needs " + inputs + "and a limit such as 1%");
  }
  need.Inputs.assign(fields.begin() + 2, fields.begin() + static_cast<std::ptrdiff_t>(withinAt));
  need.Within = ReadPercent(place, "within", fields[withinAt]);
  // The dereference relies on the line above, where ReadPercent refuses each field that
  // PercentDigits gives nothing for.
  need.WithinText = *PercentDigits(fields[withinAt]);
  // Must run before CheckInputs, which needs PinCurrent to check a feedback form.
  ReadOptions(place, fields.subspan(withinAt + 1), *rule, need);
  CheckInputs(place, *rule, need);
  return need;
}


} // namespace

TPlanFile ReadPlanText(std::string_view text, std::string_view fileName) {
  TPlanFile plan;
  // Where each name was first given; the views lie in `text`.
  std::unordered_map<std::string_view, std::size_t> names;
  std::vector<std::string_view> fields;
  ForEachLine(text, [&](std::size_t lineNumber, std::string_view line) {
    // Drops everything from the first '#', wherever it stands; a line without one is kept whole,
    // as npos means up to the end.
    SplitFields(line.substr(0, line.find('#')), fields);
    if (fields.empty()) return;
    const TPlace place(fileName, lineNumber);
    // Tested before names are recorded, so 'have' can never name a need, and such lines may be
    // repeated.
    if (fields[0] == "have") {
      if (fields.size() == 1) place.Refuse("'have' needs at least one value");
      for (std::size_t i = 1; i < fields.size(); ++i) plan.Have.push_back(ReadHaveValue(place, fields[i]));
      return;
    }
    // For a name already there, try_emplace leaves the entry alone, so `first` still holds the
    // line that gave it first.
    const auto [first, isNew] = names.try_emplace(fields[0], lineNumber);
    if (!isNew) {
      place.Refuse("duplicate name " + QuoteForMessage(fields[0]) + " (first on line " + std::to_string(first->second) +
                   ")");
    }
    plan.Needs.push_back(ReadNeed(place, fields));
    plan.Needs.back().Line = lineNumber;
  });
  // Lines of 'have' alone do not make a plan.
  if (plan.Needs.empty()) throw TKelmoraError::InvalidInput(EscapeForMessage(fileName) + ": no needs");
  // std::unique removes only equal neighbours, so the sort must come first; a value listed twice
  // then counts once.
  std::sort(plan.Have.begin(), plan.Have.end());
  plan.Have.erase(std::unique(plan.Have.begin(), plan.Have.end()), plan.Have.end());
  return plan;
}

TPlanFile ReadPlanFile(const std::string& path) {
  // The path doubles as the name in messages. The text read lives until ReadPlanText returns,
  // which is as long as the views into it are used there.
  return ReadPlanText(ReadDataFile(path, PlanFileMaxBytes, TDataFiles::Readable, DataPipeWait, &TKelmoraError::InvalidInput),
                      path);
}

} // namespace kelmora
