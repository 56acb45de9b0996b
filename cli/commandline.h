// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of tavelko-cli: reading the arguments into one request and
// carrying it out as the generate button of the matching window would.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dimension.h"
#include "freqcommand.h"
#include "generators.h"
#include "mode.h"
#include "recordcommand.h"
#include "recordfile.h"
#include "roundscommand.h"
#include "tavelkoconfig.h"

namespace tavelko::cli {

// Exit statuses: a batch, a check message, a failure in the error box, and a
// command line the tool does not understand (the sysexits value).
inline constexpr int exitbatch = 0;
inline constexpr int exitmessage = 1;
inline constexpr int exitfailure = 2;
inline constexpr int exitusage = 64;
inline constexpr int exitwrite = 74;

// One line for each form of the command, the later ones aligned under the first
// "tavelko-cli"; no newline after the last.
inline constexpr std::string_view usage =
    "usage: tavelko-cli range --min A --max B [--precision P] --count N [--no-repeat] [--seed S]\n"
    "       tavelko-cli enum --set TEXT --count N [--no-repeat] [--seed S]\n"
    "       tavelko-cli dim [--range 'MIN;MAX;PRECISION' | --enum 'SET']... [--no-repeat K]... --count N [--seed S]\n"
    "       tavelko-cli read FILE [--print-mode] [--encoding auto|gbk|utf-8]\n"
    "       tavelko-cli write FILE --mode range|enum|dim [--encoding gbk|utf-8]\n"
    "       tavelko-cli config list [--store PATH]\n"
    "       tavelko-cli draw --saved NAME-OR-NUMBER [--store PATH] [--seed S]\n"
    "       tavelko-cli draw --mode range|enum|dim --config TEXT [--seed S]\n"
    "       tavelko-cli dedupe [IO]\n"
    "       tavelko-cli join [IO]\n"
    "       tavelko-cli stats [--in FILE]\n"
    "       tavelko-cli breaklines --per N [IO]\n"
    "       tavelko-cli replace --kind one|range|set --content C [--to R] --once|--all [IO]\n"
    "       tavelko-cli filter --cond between|eq|gt|lt|ge|le|in --text C --keep|--remove [IO]\n"
    "       tavelko-cli sort --by number|chars --asc|--desc [IO]\n"
    "       tavelko-cli freq [--in FILE] [--by value|count] [--csv] [--fair [--range 'MIN;MAX;PRECISION' | --set "
    "'SET']]\n"
    "       tavelko-cli export --in FILE --csv|--xlsx OUT\n"
    "       tavelko-cli rounds --set TEXT|--roster FILE [--column N] [--merge]|--range 'MIN;MAX;PRECISION' --rounds R "
    "--per K [--seed S] [--out FILE.rand [--encoding gbk|utf-8]]\n"
    "       tavelko-cli verify FILE.rand\n"
    "       tavelko-cli --help\n"
    "       tavelko-cli --version\n"
    "       IO: [--in FILE] [--out FILE --mode range|enum|dim]";

// What --help prints after the usage lines.
inline constexpr std::string_view help =
    "Draws one batch of random values and prints it as the generation box holds it.\n"
    "  range  values on the grid of precision P (default 1) from A to B, both included\n"
    "  enum   values of the set TEXT, separated by single spaces\n"
    "  dim    tuples such as (3,a): each --range MIN;MAX;PRECISION or --enum SET adds the next dimension\n"
    "  --no-repeat    every value at most once\n"
    "  --no-repeat K  (dim) no value twice in dimension K, counted from 1\n"
    "  --seed S       seed the draws with S (0 to 18446744073709551615): the same batch every run\n"
    "                 of the same version (another version may draw other batches from S)\n"
    "  read   prints the record text of a .rand or .txt file; --print-mode puts the file's mode tag\n"
    "         (fwmode, ljmode, dwmode; empty for .txt) on a line before it\n"
    "  --encoding     (read) how a .txt is read: auto (the default: UTF-8 after a byte-order mark,\n"
    "                 else the more plausible of UTF-8 and GBK), gbk or utf-8\n"
    "  write  saves the record text on standard input to a .rand or .txt file, as the window of\n"
    "         that mode saves it\n"
    "  --encoding     (write) a .txt in gbk (the default) or in utf-8 without a byte-order mark;\n"
    "                 a .rand is always GBK\n"
    "  config list  prints the saved configurations, one a line: number, name, mode name and\n"
    "         configuration text, separated by tabs\n"
    "  draw   draws the batch a configuration describes, its count included, as range, enum or dim\n"
    "         would: --saved takes a saved configuration by its number, or else by its name;\n"
    "         --mode and --config take a configuration text such as '(1;100;1)%(10)%(允许重复;)'\n"
    "  --store PATH  the configuration store to read. Without it, the store of the application,\n"
    "         which is installed in the same folder as tavelko-cli: config.ini in the user's\n"
    "         configuration folder ($XDG_CONFIG_HOME/Tavelko, by default ~/.config/Tavelko); for a\n"
    "         copy built or unpacked by the user, config.ini in its folder when that is writable\n"
    "Record operations read the record text on standard input, or a .rand or .txt file with --in,\n"
    "and write the new record text to standard output exactly (CR LF kept, nothing added), or save\n"
    "it with --out FILE --mode range|enum|dim as that window saves it:\n"
    "  dedupe      removes repeated values (删除重复项)\n"
    "  join        removes every line break (批量删除换行)\n"
    "  stats       prints the count of values and of lines (统计)\n"
    "  breaklines  puts N values on each line (批量换行)\n"
    "  replace     replaces one value, the values in a range 'MIN MAX' or those of a set 'A B C' by R,\n"
    "              the first (--once) or all (--all); the completion text goes to standard error\n"
    "  filter      keeps (--keep, 筛选) or removes (--remove, 筛除) the values that are between\n"
    "              'MIN MAX', equal to, >, <, >=, <= the text C, or in the set C\n"
    "  sort        by number (32-bit integers) or by characters (Chinese collation), --asc or --desc\n"
    "  freq        prints each distinct value with its count and share (4 decimals), tab-separated,\n"
    "              by value (numbers as numbers, else Chinese collation) or by count (most first);\n"
    "              tuples get a table per position after it (第K维); --csv prints the table as CSV\n"
    "              (value,count,share); --fair adds the chi-square test of equal chances at the\n"
    "              0.01 level (on standard error with --csv); with --range or --set (one of them, and\n"
    "              only with --fair) against every value of that range grid or enumeration set, as\n"
    "              range and enum draw them, values never drawn counting as zeros\n"
    "  export      writes the record as CSV (UTF-8 with a byte-order mark, a row per value, a column\n"
    "              per tuple position) or as .xlsx (numbers as numbers), all or nothing\n"
    "  After a check message (exit 1) or a failure (exit 2) the unchanged record is written to\n"
    "  standard output, and no file is saved.\n"
    "Draws in rounds, verifiable afterwards:\n"
    "  rounds  prints 承诺：and the commitment (SHA-256 of the seed), a line 第N轮：... for each of R\n"
    "          rounds of K values, no value twice, and 种子：and the seed (64 hex digits, drawn from\n"
    "          the system's entropy unless --seed gives it); --set splits as enum does (a value given\n"
    "          twice is one value); --roster reads a .txt (a name a line) or .csv (column N, by\n"
    "          default 1) in GBK or UTF-8, repeated names reported on standard error and kept, or\n"
    "          counted once with --merge; --out saves the round lines and the draw section as a .rand,\n"
    "          in GBK (the default) or UTF-8. Nothing is printed or saved when a check refuses.\n"
    "  verify  draws every round of a .rand again from its seed and prints 一致 when all match;\n"
    "          else the first round that differs (exit 1) or what is missing (exit 2)\n"
    "Texts are UTF-8 on the streams and GBK in the files.\n"
    "Exit status: 0 done, 1 check message or refused request, 2 failure (error box), 64 usage.\n";

inline constexpr std::string_view writefailure = "tavelko-cli: cannot write the batch: ";
// draw --saved: the configuration asked for, then the store.
inline constexpr std::string_view nosavedconfig =
    "tavelko-cli: no saved configuration is numbered or named \"%s\" in %s";
// draw --saved: the configuration's number, then its mode name.
inline constexpr std::string_view nomodeofconfig =
    "tavelko-cli: saved configuration %s has the mode name \"%s\", which names no mode";

struct Command {
    enum class Mode {
        Usage,
        Help,
        Version,
        Range,
        Enum,
        Dim,
        Read,
        Write,
        ConfigList,
        Draw,
        Record,
        Freq,
        Export,
        Rounds,
        Verify
    };
    Mode mode = Mode::Usage;
    std::string file;                              // read, write: the record file
    bool printmode = false;                        // read: the mode tag first
    std::optional<storage::TextEncoding> encoding; // read, write: a ".txt"'s; none: detected or GBK
    tavelko::Mode filemode{};                      // write: the window whose file it is
    RangeRequest range{.minimum = {}, .maximum = {}, .precision = "1", .count = {}};
    EnumRequest enumeration;
    DimRequest dim;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> store;        // config list, draw --saved: the store to read
    std::optional<std::string> saved;        // draw: a saved configuration's number or name
    std::optional<tavelko::Mode> configmode; // draw: the mode of --config
    std::optional<std::string> config;       // draw: a configuration text
    RecordCommand record;                    // dedupe, join, stats, breaklines, replace, filter, sort
    FreqCommand freq;                        // freq, export
    RoundsCommand rounds;                    // rounds
};

// The arguments after the program name: a subcommand, then its options in any
// order. Anything the tool does not understand gives Mode::Usage.
Command parsecommandline(std::span<const char* const> args);

// What --version prints.
inline constexpr std::string_view versionline = "tavelko-cli " TAVELKO_VERSION "\n";

// The subcommands in the order of the tool's table, each with the options it takes:
// what the shell completion offers.
struct SubcommandOptions {
    std::string_view name;
    std::vector<std::string_view> options;
};
std::vector<SubcommandOptions> subcommandoptions();

struct Result {
    std::string err; // for standard error
    int status = exitbatch;
};

// Carries the command out with a random source of its own (seeded when asked)
// and draws. The batch and its closing newline, or the help text, go to `out`
// piece by piece as they are drawn (a check or a failure comes before any
// piece); `out` returning false ends the draw at once. The check message or the
// failure goes into the result.
// `in` gives all of standard input, for the commands that read a record text.
using Input = std::function<std::string()>;
Result run(const Command& command, const BatchOutput::Consumer& out, const Input& in = {});

// A message text for a terminal: each CR becomes a line break, and one more ends it.
std::string messagelines(std::string_view text);

} // namespace tavelko::cli
