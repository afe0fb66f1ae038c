// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "calc/calculations.h"
#include "engine/errors.h"
#include "tests/support/batch_probe.h"

namespace kelmora {

using Lines = std::vector<std::string>;

// A results list with a redraw counter, and a context for a selection with
// its listing limit and a desired-value text, as the window sets them up.
class CalcTest : public ::testing::Test {
protected:
  CalcTest() { results.SetOnRedraw(CountRedraws()); }

  TCalcContext Context(SeriesMask mask, std::string separator = ".") {
    return TCalcContext{results, mask, ListingLimit(mask, 9.99f), std::move(separator), nullptr, std::nullopt,
                        &lastValueText};
  }

  // Runs `calculation` expecting the error `kind`; the batch must be closed.
  template <typename Calculation>
  void ExpectError(Calculation calculation, TErrorKind kind, const std::string& what) {
    try {
      calculation();
      ADD_FAILURE() << what << ": no error";
    } catch (const TKelmoraError& error) {
      EXPECT_EQ(error.Kind(), kind) << what << ": " << error.what();
    }
    EXPECT_TRUE(BatchesClosed()) << what;
  }

  // Whether every update batch is closed: the probe's own redraw is not counted.
  bool BatchesClosed() { return testing::BatchesClosed(results, CountRedraws()); }

  TResultsList::RedrawHandler CountRedraws() {
    return [this] { ++redraws; };
  }

  TResultsList results;
  int redraws = 0;
  // Where the context's runs keep their desired-value text.
  std::string lastValueText;
};

} // namespace kelmora
