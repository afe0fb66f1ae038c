// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The four calculations and the list they fill. Each takes its input texts and
// a TCalcContext (the selection, its listing limit, the locale's decimal
// separator and the results list), clears the list and refills it inside one
// update batch; errors (TKelmoraError) go up to the caller with the batch
// closed and the lines added so far kept.
//
//   window / command line --texts--> CalcNearest | CalcSeries | CalcParallel | CalcDivider
//       --ParseValue, FindPreferred, FormatValue (engine/)--> TResultsList lines
//
// results_list.h  the sorted list with its update batch and redraw notification
// error_column.h  the percent error and its column text
// nearest.h, pairs.h, divider.h  the calculations
// last_value_text.h  the desired-value text shared by the first three pages
#include "calc/calc_context.h"
#include "calc/divider.h"
#include "calc/error_column.h"
#include "calc/last_value_text.h"
#include "calc/nearest.h"
#include "calc/pairs.h"
#include "calc/results_list.h"
