// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "cli/reading_warning.h"
#include "engine/errors.h"

namespace kelmora {
namespace {

constexpr std::string_view kProgram = "kelmora-cli";

constexpr std::string_view kUsageNotes =
    "Values are in resistor letter code (4k7, 1k23, 2M2); RATIO, DIVISOR, VREF, VOUT,\n"
    "G and K are decimal numbers in the locale's separator, --pin-current is in\n"
    "amperes, a number or letter code (50n, -1u). The series default to E6\n"
    "unless --parts gives a stock list (one value a line); names are comma-separated\n"
    "or the option is repeated. Options may stand before or after the page name and\n"
    "its values; \"--\" ends them, for a value that starts with \"-\".\n";

// One line per page, built from the tables: a value option shows its value
// names the first time only ("[--series ...]" after that).
std::string UsageText(std::span<const TCliPage> pages) {
  std::string text;
  TOptionSet shown = 0;
  for (const auto& page : pages) {
    text.append(text.empty() ? "Usage: " : "       ").append(kProgram);
    for (const auto& option : CliOptions()) {
      if (!(page.Options & option.Bit)) continue;
      text.append(" [").append(option.Name);
      if (!option.ValueName.empty()) text.append(" ").append(shown & option.Bit ? "..." : option.ValueName);
      text.append("]");
      shown |= option.Bit;
    }
    text.append(" ").append(page.Name);
    if (!page.Operands.empty()) text.append(" ").append(page.Operands);
    text.append("\n");
  }
  text.append("       ").append(kProgram).append(" --help | --version\n");
  return text.append(kUsageNotes);
}

int UsageError(std::span<const TCliPage> pages, std::ostream& err, std::string_view problem) {
  err << kProgram << ": " << problem << "\n" << UsageText(pages);
  return ExitUsageError;
}

const TCliPage* FindPage(std::span<const TCliPage> pages, std::string_view name) {
  for (const auto& page : pages) {
    if (page.Name == name) return &page;
  }
  return nullptr;
}

// A flag's use with a value, "--worst-case=false", which the parser would
// take for the flag itself; an empty text where there is none. Options end
// at "--", and a value option never takes a word that starts with "--".
std::string FlagWithAValue(std::span<const std::string_view> args) {
  const auto isFlag = [](std::string_view name) {
    if (name == "--help" || name == "--version") return true;
    const auto options = CliOptions();
    return std::any_of(options.begin(), options.end(),
                       [&](const TCliOption& option) { return option.ValueName.empty() && option.Name == name; });
  };
  for (const std::string_view arg : args) {
    if (arg == "--") break;
    const auto equals = arg.find('=');
    if (!arg.starts_with("--") || equals == std::string_view::npos || !isFlag(arg.substr(0, equals))) continue;
    return std::string(arg.substr(0, equals)) + " takes no value: " + QuoteForMessage(arg.substr(equals + 1));
  }
  return {};
}

// What a value option gets for a use without its value: no word of a command
// line can hold a NUL.
const std::string kNoValue(1, '\0');

// A calculation's failure, printed after the lines found before it.
int CalculationError(std::ostream& out, std::ostream& err, std::string_view message) {
  out.flush();
  err << message << '\n';
  return ExitCalculationError;
}

int Run(std::span<const TCliPage> pages, std::span<const std::string_view> args, std::ostream& out,
        std::ostream& err, std::string_view decimalSeparator) {
  CLI::App parser;
  parser.set_help_flag();
  // Unknown options are collected rather than thrown, so that the message names the first one.
  parser.allow_extras();
  const CLI::Option* help = parser.add_flag("-h,--help");
  const CLI::Option* version = parser.add_flag("--version");
  std::vector<const CLI::Option*> given;
  for (const auto& option : CliOptions()) {
    const std::string name(option.Name);
    given.push_back(option.ValueName.empty()
                        ? parser.add_flag(name)
                        // One value per use: "--series E12 nearest 1k" leaves "nearest" to the page.
                        // The value is optional to the parser, so that it never takes the next
                        // option for it ("--target --tolerance 5"): a use without one is ours to name.
                        : parser.add_option(name)
                              ->expected(0, 1)
                              ->default_str(kNoValue)
                              ->allow_extra_args(false)
                              ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll));
  }
  // The page name and its operands. A word that starts with "-" and a digit
  // ("-1", "-0.5") is one of them: no option is named by a digit.
  std::vector<std::string> words;
  parser.add_option("words", words);

  if (const std::string problem = FlagWithAValue(args); !problem.empty()) return UsageError(pages, err, problem);
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    parser.parse(reversed); // it takes its words from the vector's back
  } catch (const CLI::ParseError& error) {
    return UsageError(pages, err, EscapeForMessage(error.what()));
  }

  if (help->count() > 0) {
    out << UsageText(pages);
    return ExitOk;
  }
  if (version->count() > 0) {
    out << kProgram << " " << KELMORA_VERSION << "\n";
    return ExitOk;
  }
  const auto options = CliOptions();
  for (std::size_t i = 0; i < options.size(); ++i) {
    const auto& values = given[i]->results();
    if (std::find(values.begin(), values.end(), kNoValue) != values.end()) {
      return UsageError(pages, err, std::string(options[i].Name) + " needs " + std::string(options[i].Needs));
    }
  }
  for (const auto& extra : parser.remaining()) {
    // "--" itself is kept among the extras.
    if (extra == "--") continue;
    const bool valueLike = extra.size() > 1 && !std::isalpha(static_cast<unsigned char>(extra[1])) && extra[1] != '-';
    return UsageError(pages, err,
                      "unknown option " + QuoteForMessage(extra) + (valueLike ? " (a value that starts with \"-\" goes after \"--\")" : ""));
  }
  if (words.empty()) return UsageError(pages, err, "no page given");
  const TCliPage* page = FindPage(pages, words.front());
  if (!page) return UsageError(pages, err, "unknown page " + QuoteForMessage(words.front()));

  for (std::size_t i = 0; i < options.size(); ++i) {
    if (given[i]->count() > 0 && !(page->Options & options[i].Bit)) {
      return UsageError(pages, err, std::string(options[i].Name) + " does not apply to " + std::string(page->Name));
    }
  }
  const auto operands = std::span<const std::string>(words).subspan(1);
  if (operands.size() != OperandCount(*page)) {
    return UsageError(pages, err, "wrong number of values for " + std::string(page->Name));
  }
  TCliOptions read;
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (given[i]->count() == 0) continue;
    const std::string problem = options[i].Read(given[i]->results(), read);
    if (!problem.empty()) return UsageError(pages, err, problem);
  }

  if (read.MaxParts && (*read.MaxParts < page->LeastMaxParts || *read.MaxParts > MaxNetworkParts)) {
    return UsageError(pages, err,
                      "--max-parts needs a number from " + std::to_string(page->LeastMaxParts) + " to " +
                          std::to_string(MaxNetworkParts) + " on " + std::string(page->Name) + ": " +
                          QuoteForMessage(std::to_string(*read.MaxParts)));
  }
  // On the pages with worst-case columns a tolerance means nothing without them.
  if ((page->Options & CliOption::WorstCase) && !read.WorstCase) {
    if (read.Tolerance) return UsageError(pages, err, "--tolerance needs --worst-case on " + std::string(page->Name));
    if (read.VrefTolerance) {
      return UsageError(pages, err, "--vref-tolerance needs --worst-case on " + std::string(page->Name));
    }
  }

  for (std::size_t i = 0; i < operands.size(); ++i) {
    if (!(page->ValueOperands >> i & 1u)) continue;
    if (const auto warning = ReadingWarning(operands[i])) err << *warning << '\n';
  }
  page->Run({operands, read, out, decimalSeparator, err});
  return ExitOk;
}

} // namespace

int RunCli(std::span<const TCliPage> pages, std::span<const std::string_view> args, std::ostream& out,
           std::ostream& err, std::string_view decimalSeparator) {
  // Whatever a calculation can throw ends here, as a message and status 1, never as an abort.
  try {
    return Run(pages, args, out, err, decimalSeparator);
  } catch (const std::bad_alloc&) {
    return CalculationError(out, err, "Out of memory.");
  } catch (const std::exception& error) {
    return CalculationError(out, err, ReportText(error));
  }
}

} // namespace kelmora
