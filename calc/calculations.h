// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The calculations of the pages and the list they fill. Each takes its input
// texts and a TCalcContext (the selection, its listing limit, the locale's
// decimal separator and the results list), clears the list and refills it
// inside one update batch; errors (TKelmoraError) go up to the caller with the
// batch closed and the lines added so far kept.
//
//   window / command line --texts--> CalcNearest | CalcSeries | CalcParallel | CalcDivider
//       --ParseValue, FindPreferred, FormatValue (engine/)--> TResultsList lines
//   --text, TNetworkSearch, part count--> CalcNetwork --> the same list
//
// calc/
//   calc_context.h     what every calculation reads and where it writes
//   results_list.h     the sorted list with its update batch and redraw notification;
//                      line_parts.h, the parts a line shows
//   error_column.h     the percent error and its column text
//   desired_value.h    the start of the Nearest, Series, Parallel and Network runs;
//                      last_value_text.h, the desired-value text the four share
//   nearest.h, pairs.h, divider.h  the calculations; preferred_walk.h, the
//                      steps of their walks; ratio_text.h, the Divider's ratio
//   tolerance.h        a part's tolerance, read exactly as a decimal
//   worst_case.h       where each part's tolerance comes from, and the worst
//                      case of a line
//   huge_page_allocator.h  memory of megabytes in 2 MiB pages: a long list's
//                      lines and keys, the network search's tables
// calc/network/  networks of up to four parts of a parts set
//   network_calc.h     the Network page's calculation
//   parts_set.h        the parts: a selection's values or a stock list
//   network_search.h   the best networks, exactly; network_search_cache.h
//                      keeps one while the parts stay; network_limits.h, its
//                      part counts and set sizes; ranking.h, the order;
//                      network_shapes.h, the shapes of one to four parts
//   the search's machinery, seen by no caller:
//     sorted_walks.h     the walks over sorted sequences within a window
//     search_run.h       the best networks so far and the window they leave
//                        (best_networks.h), over small_network.h
//     search_parts.h     the parts in double, in both orders
//     few_part_search.h  networks of one to three parts
//     four_part_search.h networks of four: the two-part table (pair_table.h,
//                        index_pair.h), sorted by key_sort.h in huge pages,
//                        and the windows around two parts (pair_windows.h);
//                        parallel.h, a | b in double
#include "calc/calc_context.h"
#include "calc/divider.h"
#include "calc/error_column.h"
#include "calc/last_value_text.h"
#include "calc/nearest.h"
#include "calc/network/network_calc.h"
#include "calc/pairs.h"
#include "calc/results_list.h"
#include "calc/worst_case.h"
