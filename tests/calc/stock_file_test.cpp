// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include "calc/parts_set.h"
#include "calc/stock_file.h"
#include "engine/errors.h"
#include "engine/value_text.h"
#include "tests/support/typed_forms.h"

namespace kelmora {
namespace {

using namespace std::string_literals;

using testing::TScratch;

std::string RefusalOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const TKelmoraError& error) {
    EXPECT_EQ(error.Kind(), TErrorKind::InvalidParts);
    return error.what();
  }
  return "no error";
}

TEST(StockFile, LinesAsUsersWriteThem) {
  struct Case { const char* what; std::string contents; TPartsSet parts; };
  const Case kCases[] = {
      {"a comment after a value", "4k7  # reel 12\n1k\n", {1000, 4700}},
      {"comments and blank lines", "# drawer 3\n\n   \n1k #\n\t\n", {1000}},
      {"CRLF line ends", "1k\r\n2k2\r\n\r\n# x\r\n", {1000, 2200}},
      {"a byte-order mark", "\xEF\xBB\xBF" "1k\n2k2\n", {1000, 2200}},
      {"a byte-order mark before a comment, CRLF", "\xEF\xBB\xBF# mine\r\n330R\r\n", {330}},
      {"spaces and tabs around", " \t470R \t\n", {470}},
      {"no line end at the end", "1k\n2k2", {1000, 2200}},
      {"every form of one value merges", "0R47\nR47\n470m\n0.47\n.47\n", {0.47f}},
      {"plain digits, a point, a letter of either case", "4700\n4.7\n4K7\n4r7\n", {4.7f, 4700}},
      {"duplicates", "1k\n1k\n1000\n1k0\n", {1000}},
      {"the ends of the letters", "1p\n999T\n", {1e-12f, 999e12f}},
      {"the nearest singles to what the texts say", "4R99\n0.12\n", {0.12f, 4.99f}},
      {"1p with a point, as far down as the letters go", "0.000000000001\n", {1e-12f}},
      {"1p in every form", "1p\n1P\n0.000000000001\n0R000000000001\n0n001\n.000000000001\n", {1e-12f}},
      {"E192 values as they are typed", "1R67\n8R19\n8R47\n", {1.67f, 8.19f, 8.47f}},
  };
  for (const Case& c : kCases) EXPECT_EQ(PartsFromStock(c.contents, "parts.txt"), c.parts) << c.what;
}

// Every form a user types of every value of three digits from 1p to 999T is
// the single nearest to the decimal it spells, however many zeros it has.
TEST(StockFile, EveryTypedFormIsTheSingleNearestToItsDecimal) {
  for (int e = -14; e <= 12; ++e) {
    for (int m = 100; m <= 999; ++m) {
      const float nearest = std::strtof((std::to_string(m) + "e" + std::to_string(e)).c_str(), nullptr);
      for (const std::string& text : checks::TypedForms(m, e)) {
        ASSERT_EQ(PartsFromStock(text + "\n", "parts.txt"), TPartsSet{nearest}) << text;
      }
    }
  }
}

// Data, not a typed value: what the letter code does not write is refused,
// never read as something else.
TEST(StockFile, AnyOtherLineIsRefusedWithItsFileAndLine) {
  struct Case { std::string contents; const char* message; };
  const Case kCases[] = {
      {"1,5k\n", "parts.txt:1: not a resistor value: '1,5k'"},
      {"1e3\n", "parts.txt:1: not a resistor value: '1e3'"},
      {"1k 2k\n", "parts.txt:1: not a resistor value: '1k 2k'"},
      {"1k;2k2\n", "parts.txt:1: not a resistor value: '1k;2k2'"},
      {"-1k\n", "parts.txt:1: not a resistor value: '-1k'"},
      {"+1k\n", "parts.txt:1: not a resistor value: '+1k'"},
      {"4k7\xE2\x82\xAC\n", "parts.txt:1: not a resistor value: '4k7\xE2\x82\xAC'"},
      {"4.7k\n", "parts.txt:1: not a resistor value: '4.7k'"},
      {"1k2k3\n", "parts.txt:1: not a resistor value: '1k2k3'"},
      {"k\n", "parts.txt:1: not a resistor value: 'k'"},
      {"4k7 x  # spare\n", "parts.txt:1: not a resistor value: '4k7 x'"},
      {"abc\n", "parts.txt:1: not a resistor value: 'abc'"},
      {"0\n", "parts.txt:1: not a resistor value: '0'"},
      {"0R\n", "parts.txt:1: not a resistor value: '0R'"},
      {"1000T\n", "parts.txt:1: not a resistor value: '1000T'"},
      {"0.1p\n", "parts.txt:1: not a resistor value: '0.1p'"},
      {"4k705\n", "parts.txt:1: more digits than a letter code shows: '4k705'"},
      // Two units of the last place from 4R7: a decimal of its own, not 4R7.
      {"4.700001\n", "parts.txt:1: more digits than a letter code shows: '4.700001'"},
      {"0.0000000000009\n", "parts.txt:1: not a resistor value: '0.0000000000009'"},
      // Where the lines are counted: blank and comment lines count, CRLF ends one line.
      {"1k\r\n\r\n# two\r\n2k2\r\n1x\r\n", "parts.txt:5: not a resistor value: '1x'"},
      {"\xEF\xBB\xBF" "1k\n\xEF\xBB\xBF" "2k\n", "parts.txt:2: not a resistor value: '\xEF\xBB\xBF" "2k'"},
      // Control bytes escaped, a CR within a line included; a long line cut.
      {"1k\n\0\x1b[2J\r1k\n"s, "parts.txt:2: not a resistor value: '\\0\\x1b[2J\\r1k'"},
      {std::string(45, '9') + "\n", "parts.txt:1: not a resistor value: '9999999999999999999999999999999999999999\u2026'"},
      {"", "parts.txt: no resistor values"},
      {"\xEF\xBB\xBF", "parts.txt: no resistor values"},
      {"# only comments\r\n\n   \n", "parts.txt: no resistor values"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(RefusalOf([&] { PartsFromStock(c.contents, "parts.txt"); }), c.message) << c.contents;
  }
  EXPECT_EQ(RefusalOf([] { PartsFromStock("abc", "\x1b[Hparts"); }), "\\x1b[Hparts:1: not a resistor value: 'abc'");
}

TEST(StockFile, ReadFromAFileOrAPipe) {
  const TScratch scratch;
  const std::string path = scratch.File("stock.txt", "\xEF\xBB\xBF" "4k7\r\n1k  # reel 2\r\n");
  for (const TStockFiles files : {TStockFiles::Readable, TStockFiles::RegularOnly}) {
    EXPECT_EQ(ReadStockFile(path, files), (TPartsSet{1000, 4700}));
  }
  EXPECT_EQ(RefusalOf([&] { ReadStockFile(scratch.File("bad.txt", "1k\n1,5k\n"), TStockFiles::Readable); }),
            scratch.Path("bad.txt") + ":2: not a resistor value: '1,5k'");

  // The shell's "<(grep …)" is a pipe: read to its end.
  const std::string pipe = scratch.Path("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << "2k2\n330R\n"; });
  const TPartsSet fromPipe = ReadStockFile(pipe, TStockFiles::Readable);
  writer.join();
  EXPECT_EQ(fromPipe, (TPartsSet{330, 2200}));
  // Where a pipe without a writer would stop the reader for good, it is refused at once.
  auto refused = std::async(std::launch::async, [&] { return RefusalOf([&] { ReadStockFile(pipe, TStockFiles::RegularOnly); }); });
  if (refused.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the reader waits for a writer";
    std::ofstream(pipe, std::ios::binary) << "1k\n";
  }
  EXPECT_EQ(refused.get(), pipe + ": not a regular file, not read");
}

// A pipe is read as long as its data comes, each piece within the wait;
// one that gives none is refused once the wait is over, whether it has no
// writer or one that writes nothing.
TEST(StockFile, APipeIsWaitedForOnlySoLong) {
  const TScratch scratch;
  const std::chrono::milliseconds wait{1000};
  // A reader that gave up early must fail this test, not end its process.
  std::signal(SIGPIPE, SIG_IGN);
  const std::string slow = scratch.Path("slow");
  ASSERT_EQ(mkfifo(slow.c_str(), 0600), 0);
  std::thread writer([&] {
    std::ofstream out(slow, std::ios::binary);
    for (const char* line : {"2k2\n", "330R\n", "1k\n"}) {
      std::this_thread::sleep_for(wait / 2);
      out << line << std::flush;
    }
  });
  EXPECT_EQ(ReadStockFile(slow, TStockFiles::Readable, wait), (TPartsSet{330, 1000, 2200}));
  writer.join();

  const std::string unwritten = scratch.Path("unwritten");
  ASSERT_EQ(mkfifo(unwritten.c_str(), 0600), 0);
  const std::string silent = scratch.Path("silent");
  ASSERT_EQ(mkfifo(silent.c_str(), 0600), 0);
  // Opened for writing, and then nothing: the reader must not wait for its end.
  const int writing = open(silent.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writing, 0);
  for (const std::string& pipe : {unwritten, silent}) {
    auto refused = std::async(std::launch::async, [&] { return RefusalOf([&] { ReadStockFile(pipe, TStockFiles::Readable, wait); }); });
    if (refused.wait_for(10 * wait) != std::future_status::ready) {
      ADD_FAILURE() << pipe << ": the reader waits on";
      std::ofstream(pipe, std::ios::binary) << "1k\n";
    }
    EXPECT_EQ(refused.get(), pipe + ": cannot be read: no data within 1 s");
  }
  close(writing);
}

TEST(StockFile, WhatIsNoStockListIsRefusedUnread) {
  const TScratch scratch;
  const std::string missing = scratch.Path("missing.txt");
  const std::string directory = scratch.Path("");
  struct Case { std::string path; TStockFiles files; std::string message; };
  const Case kCases[] = {
      {missing, TStockFiles::Readable, missing + ": cannot be read: No such file or directory"},
      {missing, TStockFiles::RegularOnly, missing + ": cannot be read: No such file or directory"},
      {directory, TStockFiles::Readable, directory + ": cannot be read: Is a directory"},
      {directory, TStockFiles::RegularOnly, directory + ": cannot be read: Is a directory"},
      {"/dev/zero", TStockFiles::Readable, "/dev/zero: larger than 16 MiB, not read"},
      {"/dev/urandom", TStockFiles::Readable, "/dev/urandom: larger than 16 MiB, not read"},
      {"/dev/zero", TStockFiles::RegularOnly, "/dev/zero: not a regular file, not read"},
      {"/dev/null", TStockFiles::Readable, "/dev/null: no resistor values"},
      // A read that fails is the file's failure, not its end.
      {"/proc/self/mem", TStockFiles::Readable, "/proc/self/mem: cannot be read: Input/output error"},
  };
  for (const Case& c : kCases) EXPECT_EQ(RefusalOf([&] { ReadStockFile(c.path, c.files); }), c.message);
}

// 16 MiB is read; one byte more is refused, however the rest would read.
TEST(StockFile, SixteenMebibytesAtMost) {
  const TScratch scratch;
  const auto padded = [](std::size_t size) {
    std::string contents = "1k\n#";
    contents.append(size - contents.size() - 1, 'x');
    return contents + '\n';
  };
  const std::string atTheLimit = scratch.File("limit.txt", padded(StockFileMaxBytes));
  EXPECT_EQ(ReadStockFile(atTheLimit, TStockFiles::Readable), (TPartsSet{1000}));
  const std::string beyond = scratch.File("beyond.txt", padded(StockFileMaxBytes + 1));
  EXPECT_EQ(RefusalOf([&] { ReadStockFile(beyond, TStockFiles::RegularOnly); }), beyond + ": larger than 16 MiB, not read");
}

TEST(StockFile, FromAStockList) {
  struct Case { const char* contents; TPartsSet parts; };
  const Case kCases[] = {
      {"4k7\n1k # spare\n\n4k7\n", {1000, 4700}},
      {"# drawer 3\r\n  2M2 \r\n100R\r\n", {100, 2.2e6f}},
      {"1k", {1000}},
      {"1p\n999T\n", {1e-12f, 999e12f}},
      {"4R99\n0.12\n", {0.12f, 4.99f}}, // the singles nearest to what the texts say
  };
  for (const auto& c : kCases) EXPECT_EQ(PartsFromStock(c.contents, "parts.txt"), c.parts) << c.contents;

  struct Refused { std::string contents; const char* message; };
  const Refused kRefused[] = {
      {"1k\n2k\n\n4k7\n5k\n6k\nabc\n", "parts.txt:7: not a resistor value: 'abc'"},
      {"0R\n", "parts.txt:1: not a resistor value: '0R'"},
      {"1k\n1000T\n", "parts.txt:2: not a resistor value: '1000T'"},
      {"4k7\n4k705\n", "parts.txt:2: more digits than a letter code shows: '4k705'"},
      {"0.1p\n", "parts.txt:1: not a resistor value: '0.1p'"},
      {std::string(45, '9') + "\n", "parts.txt:1: not a resistor value: '9999999999999999999999999999999999999999\u2026'"},
      {"", "parts.txt: no resistor values"},
      {"# only comments\n\n   \n", "parts.txt: no resistor values"},
  };
  for (const auto& c : kRefused) {
    try {
      PartsFromStock(c.contents, "parts.txt");
      ADD_FAILURE() << c.contents;
    } catch (const TKelmoraError& error) {
      EXPECT_STREQ(error.what(), c.message);
      EXPECT_EQ(error.Kind(), TErrorKind::InvalidParts);
    }
  }
  // A megabyte of lines is read in one pass.
  std::string big;
  for (int i = 0; i < 200000; ++i) big += std::to_string(1 + i % 1000) + "R\n";
  EXPECT_EQ(PartsFromStock(big, "big.txt").size(), 1000u);
  EXPECT_EQ(PartsWithin(PartsFromStock(big, "big.txt"), 10, 99).size(), 90u);
  EXPECT_THROW(PartsWithin({1000, 4700}, 1, 10), TKelmoraError);
}

} // namespace
} // namespace kelmora
