// SPDX-License-Identifier: GPL-3.0-or-later
// The universe of a draw: how many distinct values a range or an enumeration
// draw can give, for the fairness check's values never drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "fairness.h"
#include "frequency.h"

namespace tavelko {

// The number of distinct values a range draw with these fields can give (its
// grid's count, see core/rangegrid.h RangeGrid::count()), or nothing when the
// fields make no valid range (the generator would refuse them).
std::optional<std::uint64_t> rangeuniverse(std::string_view minimum, std::string_view maximum,
                                           std::string_view precision);

// The number of distinct values of an enumeration set text, cut as the
// enumeration generator cuts its set (see core/generators.cpp / random.h
// UserArray); nothing for an empty set, one the generator refuses (a line
// break) or one whose first value is empty.
std::optional<std::uint64_t> setuniverse(std::string_view set);

// The fairness check of a table against the whole draw with these fields, when
// every value of the table is one the draw gives, so the record can have come
// from it: each value exactly as the grid prints it, or one of the set's values.
// Values never drawn count as zeros; a set's value written twice has twice the
// chance, as the generator draws it. Nothing for a record from elsewhere, or for
// fields the draw refuses.
std::optional<Fairness> rangefairness(const FrequencyTable& table, std::string_view minimum, std::string_view maximum,
                                      std::string_view precision);
std::optional<Fairness> setfairness(const FrequencyTable& table, std::string_view set);

} // namespace tavelko
