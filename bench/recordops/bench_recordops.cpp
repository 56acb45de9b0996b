// SPDX-License-Identifier: GPL-3.0-or-later
// bench-recordops: whole tavelko-cli processes carrying out each record
// operation on a record of 1,000,000 values (about 8 MB: 10,000 lines of 100
// values of 1..1000000, as line mode writes them) beside the shell tool a user
// would pick for the same job on the same values, one a line. Before timing,
// each pair's outputs are compared value by value. Runs alternate between the
// two sides; medians of wall and CPU time are printed with their ratios.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "processtime.h"

namespace {

using bench::Command;
using bench::median;
using bench::Times;

std::string folder;

std::string path(const char* name)
{
    return folder + "/" + name;
}

std::string read(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The values of an output, whatever separates them: blanks, CR or LF.
std::vector<std::string> values(const std::string& text)
{
    std::vector<std::string> out;
    std::string value;
    for (const char c : text) {
        if (c == ' ' || c == '\r' || c == '\n') {
            if (!value.empty())
                out.push_back(std::move(value));
            value.clear();
        } else {
            value += c;
        }
    }
    if (!value.empty())
        out.push_back(std::move(value));
    return out;
}

struct Pair {
    std::string name;
    Command tavelko;
    Command peer;
    bool sameorder = true; // the two outputs hold the same values in the same order
    bool words = false;    // on "w1", "w2", ... instead of the numbers
};

// Runs a command with standard error silenced: the replace reports on it.
Times quiet(const Command& command, const char* in, const char* out = "/dev/null")
{
    const int saved = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(null);
    const Times times = bench::timed(command, in, out);
    dup2(saved, 2);
    close(saved);
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    const auto [runs, cli] = bench::readoptions(argc, argv, "bench-recordops", 5, TAVELKO_CLI);

    folder = bench::scratchfolder("bench-recordops");

    // The same values for both sides, from a fixed linear congruential sequence.
    // Words ("w" and the value) go through the collator rather than the bytes.
    std::string record, lines, words, wordlines;
    record.reserve(8'000'000);
    lines.reserve(7'000'000);
    std::uint64_t state = 12345;
    for (int i = 0; i < 1'000'000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const std::string value = std::to_string((state >> 33) % 1'000'000 + 1);
        record += value + "  ";
        words += "w" + value + "  ";
        if (i % 100 == 99) {
            record += "\r\n";
            words += "\r\n";
        }
        lines += value + "\n";
        wordlines += "w" + value + "\n";
    }
    bench::writefile(path("record.txt"), record);
    bench::writefile(path("lines.txt"), lines);
    bench::writefile(path("words.txt"), words);
    bench::writefile(path("wordlines.txt"), wordlines);
    const std::string recordfile = path("record.txt"), linesfile = path("lines.txt");
    const std::string wordsfile = path("words.txt"), wordlinesfile = path("wordlines.txt");

    const std::vector<Pair> pairs = {
        {"dedupe / awk '!s[$0]++'", {cli, "dedupe"}, {"awk", "!s[$0]++"}},
        {"dedupe / sort -u", {cli, "dedupe"}, {"sort", "-u"}, false},
        {"sort by number / sort -s -n", {cli, "sort", "--by", "number", "--asc"}, {"sort", "-s", "-n"}},
        {"sort by chars / LC_ALL=C sort -s -f",
         {cli, "sort", "--by", "chars", "--asc"},
         {"env", "LC_ALL=C", "sort", "-s", "-f"}},
        {"sort by chars, words / LC_ALL=C sort",
         {cli, "sort", "--by", "chars", "--asc"},
         {"env", "LC_ALL=C", "sort", "-s", "-f"},
         true,
         true},
        {"filter between / awk",
         {cli, "filter", "--cond", "between", "--text", "250000 750000", "--keep"},
         {"awk", "$1 >= 250000 && $1 <= 750000"}},
        {"replace range / awk",
         {cli, "replace", "--kind", "range", "--content", "250000 750000", "--to", "X", "--all"},
         {"awk", "{ if ($1 >= 250000 && $1 <= 750000) print \"X\"; else print }"}},
        {"replace one value / sed",
         {cli, "replace", "--kind", "one", "--content", "500000", "--to", "X", "--all"},
         {"sed", "s/^500000$/X/"}},
        {"breaklines 10 / awk",
         {cli, "breaklines", "--per", "10"},
         {"awk", "{ printf \"%s  \", $0 } NR % 10 == 0 { printf \"\\r\\n\" }"}},
    };

    std::printf("1000000 values, %zu bytes as a record, %zu bytes one a line\n", record.size(), lines.size());
    std::printf("%-38s %26s %26s\n", "", "wall ms", "cpu ms");
    std::printf("%-38s %8s %8s %8s %8s %8s %8s\n", "operation / peer", "tavelko", "peer", "ratio", "tavelko", "peer",
                "ratio");
    bool allwithin = true;
    for (const Pair& pair : pairs) {
        const char* ourinput = pair.words ? wordsfile.c_str() : recordfile.c_str();
        const char* theirinput = pair.words ? wordlinesfile.c_str() : linesfile.c_str();
        // Both sides must do the same job: compare what they print.
        quiet(pair.tavelko, ourinput, path("ours.out").c_str());
        quiet(pair.peer, theirinput, path("theirs.out").c_str());
        std::vector<std::string> ours = values(read(path("ours.out")));
        std::vector<std::string> theirs = values(read(path("theirs.out")));
        if (!pair.sameorder) {
            std::sort(ours.begin(), ours.end());
            std::sort(theirs.begin(), theirs.end());
        }
        if (ours != theirs) {
            std::fprintf(stderr, "bench-recordops: %s: the outputs differ (%zu and %zu values)\n", pair.name.c_str(),
                         ours.size(), theirs.size());
            return 1;
        }

        std::vector<double> ourwall, theirwall, ourcpu, theircpu;
        for (int r = 0; r < runs; ++r) {
            const Times a = quiet(pair.tavelko, ourinput);
            const Times b = quiet(pair.peer, theirinput);
            ourwall.push_back(a.wall * 1000);
            theirwall.push_back(b.wall * 1000);
            ourcpu.push_back(a.cpu * 1000);
            theircpu.push_back(b.cpu * 1000);
        }
        const double a = median(ourwall), b = median(theirwall);
        const double c = median(ourcpu), d = median(theircpu);
        allwithin = allwithin && a <= 0.5 * b;
        std::printf("%-38s %8.1f %8.1f %8.2f %8.1f %8.1f %8.2f\n", pair.name.c_str(), a, b, a / b, c, d,
                    d > 0 ? c / d : 0.0);
        std::fflush(stdout);
    }
    std::printf("medians of %d runs each after one checking run; exit status 1 when a wall ratio is above 0.5\n", runs);
    return allwithin ? 0 : 1;
}
