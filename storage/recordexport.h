// SPDX-License-Identifier: GPL-3.0-or-later
// A record and its frequency table as CSV for spreadsheets: UTF-8 with a
// byte-order mark, fields quoted where RFC 4180 needs it, rows ended by CR LF.
#pragma once

#include <string>
#include <string_view>

#include "frequency.h"

namespace tavelko::storage {

// The record's values one a row; when every value is a tuple such as (3,a), one
// tuple a row with a column per position (shorter tuples end in empty fields).
std::string recordcsv(std::string_view record);

// The frequency table: a heading row "value,count,share", then one row per value,
// its share with 4 decimals.
std::string frequencycsv(const FrequencyTable& table);

// The share as the table prints it: 4 decimals.
std::string formatshare(double share);

// recordcsv saved all or nothing; a failure throws Failure "Cannot create file ...".
void exportcsv(const std::string& path, std::string_view record);

} // namespace tavelko::storage
