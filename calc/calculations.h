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
//   desired_value.h    the start of the Nearest, Series, Parallel and Network runs,
//                      which keep their text where the context says
//   nearest.h, pairs.h, divider.h  the calculations; preferred_walk.h, the
//                      steps of their walks; ratio_text.h, the Divider's ratio
//   tolerance.h        a part's tolerance, read exactly as a decimal
//   worst_case.h       where each part's tolerance comes from, and the worst
//                      case of a line
//   parts_set.h        the parts a network is built of: a selection's values
//                      or a stock list; part_values.h, the parts a walk steps over
//   stock_file.h       a stock list read from its file
// calc/memory/   how a long list stays fast, seen by results_list.cpp alone
//   line_blocks.h      the lines' texts and parts, written once, never moved
//   line_keys.h        a key per line and their radix sort
//   huge_page_allocator.h  memory of megabytes in 2 MiB pages, for both and
//                      for the network search's tables
// calc/network/  networks of up to four parts of a parts set. It builds on
// calc/ (the context, the error column, the parts); calc/ includes nothing of
// it but this header's include of network_calc.h.
//   network_calc.h     the Network page's calculation; divider_calc.h, the
//                      Divider page's of three and four parts
//   network_search.h   the best networks, exactly; network_search_cache.h
//                      keeps one while the parts stay; network_limits.h, its
//                      part counts and set sizes; ranking.h, the order;
//                      network_shapes.h, the shapes of one to four parts
//   divider_search.h   the best dividers of networks; divider_ranking.h, their
//                      order; shared_machinery.h, what they take from the network
//                      search
//   the search's algorithm, seen by no caller:
//     sorted_walks.h     the walks over sorted sequences within a window
//     search_run.h       the best networks so far and the window they leave
//                        (best_networks.h), over small_network.h
//     search_parts.h     the parts in double, in both orders
//     few_part_search.h  networks of one to three parts
//     four_part_search.h networks of four, met in the middle with the table of
//                        every two-part network; the windows around two parts
//                        (pair_windows.h); parallel.h, the partner of a
//                        value in parallel, in double
// calc/network/fast/  what makes the searches fast and is no part of their
// algorithm, each behind a narrow header:
//     pair_table.h       the table of every two-part network in the order of
//                        its values (index_pair.h, an entry's two parts), cut
//                        into slices made and sorted on threads
//     key_sort.h         the radix sort of the table's keys, in huge pages
//     key_presence.h     where the table's keys lie, asked ahead (prefetched)
//     four_part_space.h  the four-part search's memory kept between searches
//     forked_runs.h      a search's runs forked onto threads and joined
//     run_tasks.h        tasks shared among threads; helper_threads.h, the
//                        threads kept for them; thread_shares.h, how a table's
//                        making is shared
#include "calc/calc_context.h"
#include "calc/divider.h"
#include "calc/error_column.h"
#include "calc/nearest.h"
#include "calc/network/network_calc.h"
#include "calc/pairs.h"
#include "calc/results_list.h"
#include "calc/worst_case.h"
