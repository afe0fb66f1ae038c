// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
//
// The command-line examples of README.md and of the man page, run with the
// program under test: each must print what the document shows.
//
// In README.md, inside a fenced block (a line starting with ```), a line
// that starts with "$ " and names build/dev/cli/kelmora-cli is an example.
// Its command runs through bash (pipes and process substitution work) in the
// C.UTF-8 locale, with that path standing for the program under test; what it
// writes to standard output and standard error together must be, byte for
// byte, the lines after it up to the next "$ " line or the end of the block,
// each with its newline. The examples of one document run in turn in one
// empty directory of their own, like the commands of one shell session: a file
// that one writes ("printf … > p.txt") the later ones read. A "$ " line that
// does not name the program is shown, not run.
//
// The man page follows the same rule between ".nf" and ".fi" for a "$ " line
// that names kelmora-cli, read after roff's escapes; there a line's trailing
// blanks are not compared, as roff does not show them.
//
// A header's worked example is a comment line "//   $ kelmora-cli …"; what it
// prints is the comment lines indented as it is that follow it, up to the
// next "$ " line or the first line indented otherwise, with "\t" for a tab.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct TExample {
  std::size_t Line;    // of the command in the document, from 1
  std::string Command; // as the shell runs it
  std::string Output;  // the lines shown after it, each with its newline
};

// How a document's lines read: as they are, through roff's escapes, or as
// the comment lines of a header.
enum class TLines { Plain, Roff, Comment };

// How a document writes its examples.
struct TDocumentForm {
  std::string_view Opens;  // the start of a line that opens a block of examples; for comments, of each of its lines
  std::string_view Closes; // the start of a line that closes it
  std::string_view Program; // how a command names the program
  TLines Lines;
};
constexpr TDocumentForm kReadme{"```", "```", "build/dev/cli/kelmora-cli", TLines::Plain};
constexpr TDocumentForm kManPage{".nf", ".fi", "kelmora-cli", TLines::Roff};
constexpr TDocumentForm kHeader{"//   ", "", "kelmora-cli", TLines::Comment};

// A roff line as it reads: the few escapes that examples need, anything else refused.
std::string RoffText(std::string_view line) {
  constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kEscapes{{
      {"\\-", "-"}, {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\e", "\\"}, {"\\&", ""}, {"\\ ", " "}, {"\\~", " "},
  }};
  std::string text;
  while (!line.empty()) {
    if (line.front() != '\\') {
      text.push_back(line.front());
      line.remove_prefix(1);
      continue;
    }
    const auto escape = std::find_if(kEscapes.begin(), kEscapes.end(),
                                     [line](const auto& entry) { return line.starts_with(entry.first); });
    if (escape == kEscapes.end()) throw std::runtime_error("a roff escape the examples do not read: " + std::string(line));
    text.append(escape->second);
    line.remove_prefix(escape->first.size());
  }
  return text;
}

std::string WithoutTrailingBlanks(const std::string& text) {
  std::string lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    line.erase(line.find_last_not_of(' ') + 1);
    lines += line + '\n';
  }
  return lines;
}

// A comment's "\t" as the tab it stands for.
std::string WithTabs(std::string text) {
  for (std::size_t at = text.find("\\t"); at != std::string::npos; at = text.find("\\t", at + 1)) text.replace(at, 2, "\t");
  return text;
}

std::vector<TExample> ExamplesOf(const std::string& document, const TDocumentForm& form) {
  std::vector<TExample> examples;
  bool inBlock = false;
  bool inExample = false;
  std::istringstream stream(document);
  std::size_t number = 0;
  for (std::string line; std::getline(stream, line);) {
    ++number;
    if (form.Lines == TLines::Comment) {
      // Each line of a header's block opens with the comment's indent.
      if (!line.starts_with(form.Opens)) {
        inExample = false;
        continue;
      }
      line.erase(0, form.Opens.size());
    } else if (!inBlock) {
      inBlock = line.starts_with(form.Opens);
      continue;
    } else if (line.starts_with(form.Closes)) {
      inBlock = inExample = false;
      continue;
    }
    const std::string text = form.Lines == TLines::Roff ? RoffText(line) : line;
    if (text.starts_with("$ ")) {
      inExample = text.find(form.Program) != std::string::npos;
      if (inExample) examples.push_back({number, text.substr(2), ""});
    } else if (inExample) {
      examples.back().Output += (form.Lines == TLines::Comment ? WithTabs(text) : text) + '\n';
    }
  }
  return examples;
}

std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

struct TRun {
  int Status;
  std::string Output;
};

// A directory of the examples' own, removed with what they wrote.
class TScratchDirectory {
public:
  TScratchDirectory() {
    std::string name = (std::filesystem::temp_directory_path() / "kelmora-examples-XXXXXX").string();
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a directory for the examples");
    path_ = name;
  }
  ~TScratchDirectory() { std::filesystem::remove_all(path_); }
  std::string Path() const { return path_.string(); }

private:
  std::filesystem::path path_;
};

// Runs an example's command in `directory` with the program under test as the document names it.
TRun RunExample(std::string command, const TDocumentForm& form, const std::string& directory) {
  for (std::size_t at = command.find(form.Program); at != std::string::npos;
       at = command.find(form.Program, at + std::string_view("kelmora-cli").size())) {
    command.replace(at, form.Program.size(), "kelmora-cli");
  }
  const std::string program(KELMORA_CLI_PATH);
  const std::string programDirectory = program.substr(0, program.rfind('/'));
  const std::string shell = "cd " + ShellQuoted(directory) + " && PATH=" + ShellQuoted(programDirectory) +
                            ":\"$PATH\" LC_ALL=C.UTF-8 exec bash -c " + ShellQuoted(command) + " 2>&1";
  FILE* pipe = popen(shell.c_str(), "r");
  if (!pipe) return {-1, "cannot start the shell"};
  std::string output;
  std::array<char, 4096> buffer{};
  while (const auto read = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), read);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::vector<TExample> ExamplesIn(const std::string& name, const TDocumentForm& form) {
  std::ifstream file(std::string(KELMORA_SOURCE_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return ExamplesOf(std::string{std::istreambuf_iterator<char>(file), {}}, form);
}

void ExpectExamplesAsShown(const std::string& name, const std::vector<TExample>& examples, const TDocumentForm& form) {
  const TScratchDirectory session;
  for (const TExample& example : examples) {
    const TRun run = RunExample(example.Command, form, session.Path());
    // Any status of the program, or of the pipeline's last command; never a signal.
    EXPECT_TRUE(run.Status >= 0 && run.Status < 128) << name << ":" << example.Line << ": status " << run.Status;
    EXPECT_EQ(form.Lines == TLines::Roff ? WithoutTrailingBlanks(run.Output) : run.Output, example.Output)
        << name << ":" << example.Line << ": $ " << example.Command;
  }
}

void ExpectEveryExampleAsShown(const char* name, const TDocumentForm& form) {
  const std::vector<TExample> examples = ExamplesIn(name, form);
  ASSERT_FALSE(examples.empty()) << name << " shows no example";
  ExpectExamplesAsShown(name, examples, form);
}

TEST(DocumentedExamples, ReadmeShowsWhatTheProgramPrints) { ExpectEveryExampleAsShown("README.md", kReadme); }

TEST(DocumentedExamples, ManPageShowsWhatTheProgramPrints) {
  ExpectEveryExampleAsShown("docs/man/kelmora-cli.1", kManPage);
}

// Every header of the engine, the calculations and the command line.
TEST(DocumentedExamples, HeadersShowWhatTheProgramPrints) {
  std::vector<std::string> shown;
  for (const char* folder : {"engine", "calc", "cli"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(KELMORA_SOURCE_DIR) + "/" + folder)) {
      if (entry.path().extension() != ".h") continue;
      const std::string name = std::filesystem::relative(entry.path(), KELMORA_SOURCE_DIR).string();
      const std::vector<TExample> examples = ExamplesIn(name, kHeader);
      if (examples.empty()) continue;
      shown.push_back(name);
      ExpectExamplesAsShown(name, examples, kHeader);
    }
  }
  EXPECT_NE(std::find(shown.begin(), shown.end(), "calc/network/network_search.h"), shown.end());
}

TEST(DocumentedExamples, ExamplesAreFoundByTheirConvention) {
  const std::string readme =
      "$ build/dev/cli/kelmora-cli outside a block\n"
      "```sh\n"
      "$ build/dev/cli/kelmora-cli nearest 1k\n"
      "0.00 \t1k  \n"
      "$ scripts/run nearest 1k\n"
      "not an example\n"
      "$ printf '1k\\n' | build/dev/cli/kelmora-cli x | build/dev/cli/kelmora-cli y\n"
      "\n"
      "last\n"
      "```\n"
      "after the block\n"
      "```\n"
      "$ build/dev/cli/kelmora-cli --version\n"
      "```\n";
  const std::vector<TExample> found = ExamplesOf(readme, kReadme);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].Line, 3u);
  EXPECT_EQ(found[0].Command, "build/dev/cli/kelmora-cli nearest 1k");
  EXPECT_EQ(found[0].Output, "0.00 \t1k  \n");
  EXPECT_EQ(found[1].Command, "printf '1k\\n' | build/dev/cli/kelmora-cli x | build/dev/cli/kelmora-cli y");
  EXPECT_EQ(found[1].Output, "\nlast\n");
  EXPECT_EQ(found[2].Line, 13u);
  EXPECT_EQ(found[2].Output, "");

  const std::vector<TExample> man =
      ExamplesOf(".nf\n$ kelmora\\-cli value \\(aq1k+1k\\(aq\n2k\t2000\n18.70\\-\t1k\n.fi\n$ kelmora-cli x\n", kManPage);
  ASSERT_EQ(man.size(), 1u);
  EXPECT_EQ(man[0].Command, "kelmora-cli value '1k+1k'");
  EXPECT_EQ(man[0].Output, "2k\t2000\n18.70-\t1k\n");
  EXPECT_THROW(ExamplesOf(".nf\n$ kelmora-cli \\fBnearest\\fR 1k\n.fi\n", kManPage), std::runtime_error);

  const std::vector<TExample> header = ExamplesOf("// Found:\n"
                                                  "//   $ kelmora-cli nearest 1k\n"
                                                  "//   0.00 \\t1k  \n"
                                                  "//   $ kelmora-cli decode 472 | cat\n"
                                                  "//   4k7\n"
                                                  "//  not indented as the example\n"
                                                  "//   after it\n"
                                                  "//   $ kelmora-cli --version\n"
                                                  "int x;\n"
                                                  "//   not its output\n"
                                                  "// $ kelmora-cli not an example\n",
                                                  kHeader);
  ASSERT_EQ(header.size(), 3u);
  EXPECT_EQ(header[0].Line, 2u);
  EXPECT_EQ(header[0].Command, "kelmora-cli nearest 1k");
  EXPECT_EQ(header[0].Output, "0.00 \t1k  \n");
  EXPECT_EQ(header[1].Output, "4k7\n");
  EXPECT_EQ(header[2].Output, "");

  // The path the README names stands for the program under test, wherever it is built.
  const TScratchDirectory session;
  const auto run = [&](const char* command, const TDocumentForm& form) { return RunExample(command, form, session.Path()).Output; };
  EXPECT_EQ(run("build/dev/cli/kelmora-cli --version | build/dev/cli/kelmora-cli decode 472", kReadme), "4k7\n");
  EXPECT_EQ(run("kelmora-cli decode \"$(cat <(printf 472))\"", kManPage), "4k7\n");
  EXPECT_EQ(run("kelmora-cli decode 97A", kManPage), "Unknown marking code: 97A.\n");
  // One example's file is there for the next one.
  EXPECT_EQ(run("printf '472\\n' > code.txt", kManPage), "");
  EXPECT_EQ(run("kelmora-cli decode \"$(cat code.txt)\"", kManPage), "4k7\n");
}

} // namespace
