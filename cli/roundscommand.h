// SPDX-License-Identifier: GPL-3.0-or-later
// rounds and verify on the command line: a draw in rounds from a set, a roster
// or a range grid, printed and saved with its draw section, and the check of
// such a file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "message.h"
#include "recordfile.h"

namespace tavelko::cli {

struct RoundsCommand {
    std::optional<std::string> set;     // --set: values as the enumeration window splits them, each once
    std::optional<std::string> roster;  // --roster: a .txt or .csv of names
    std::optional<std::string> range;   // --range: MIN;MAX;PRECISION
    std::string rounds;                 // --rounds R, as written
    std::string per;                    // --per K, as written
    std::optional<std::string> seed;    // --seed: 64 hex digits; else from the system's entropy
    std::optional<std::string> outfile; // --out: a .rand
    std::size_t column = 1;             // --column N: the roster's column of names
    bool merge = false;                 // --merge: a roster's repeated names count once
    storage::TextEncoding encoding = storage::TextEncoding::Gbk; // --encoding of --out

    // Exactly one pool, and the two counts.
    bool complete() const
    {
        return (set.has_value() + roster.has_value() + range.has_value()) == 1 && !rounds.empty() && !per.empty();
    }
};

// rounds: checks the seed text, the pool and R, draws all R rounds of K, saves
// --out (the round lines as the record, tag ljmode for a set or a roster, fwmode
// for a range, and the draw section), then prints, in UTF-8:
//   承诺：<the commitment, 64 hex digits>
//   第1轮：<values>        one line a round (roundline)
//   种子：<the seed, 64 hex digits>
// Nothing is printed or saved when a check refuses (the message is returned) or
// something fails (Failure). A roster's repeated names go to `note`, one line
// each ("名字“X”出现N次"), whether merged or not.
std::optional<Message> drawrounds(const RoundsCommand& command, const std::function<bool(std::string_view)>& out,
                                  std::string& note);

// verify: "一致" and a newline to `out` with exit 0; the first round that differs
// to `err` with exit 1; what is missing to `err` with exit 2. Throws Failure for a
// file that cannot be read.
int verifyfile(const std::string& path, const std::function<bool(std::string_view)>& out, std::string& err);

} // namespace tavelko::cli
