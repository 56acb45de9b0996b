// SPDX-License-Identifier: GPL-3.0-or-later
// bench-freq: whole tavelko-cli freq processes on a record of 1,000,000 values
// beside `sort | uniq -c` (under bash -c, so that its CPU time counts both) on
// the same values one a line: once with 1000 distinct values, once with about
// 632,000 of 1..1000000. Before timing, both sides' counts are compared value
// by value. Runs alternate; medians of wall and CPU time and their ratios are printed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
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

// value -> count from "value\tcount\tshare" lines (ours) or "  count value" lines (uniq -c).
std::map<std::string, long> counts(const std::string& file, bool ours)
{
    std::ifstream in(file);
    std::map<std::string, long> table;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string value;
        long count = 0;
        if (ours)
            words >> value >> count;
        else
            words >> count >> value;
        table[value] = count;
    }
    return table;
}

} // namespace

int main(int argc, char** argv)
{
    const auto [runs, cli] = bench::readoptions(argc, argv, "bench-freq", 5, TAVELKO_CLI);
    folder = bench::scratchfolder("bench-freq");

    std::printf("%-34s %26s %26s\n", "", "wall ms", "cpu ms");
    std::printf("%-34s %8s %8s %8s %8s %8s %8s\n", "1000000 values", "tavelko", "peer", "ratio", "tavelko", "peer",
                "ratio");
    for (const std::uint64_t distinct : {1000u, 1000000u}) {
        // The same values for both sides, from a fixed linear congruential sequence.
        std::string record, lines;
        std::uint64_t state = 12345;
        for (int i = 0; i < 1'000'000; ++i) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            const std::string value = std::to_string((state >> 33) % distinct + 1);
            record += value + "  ";
            if (i % 100 == 99)
                record += "\r\n";
            lines += value + "\n";
        }
        bench::writefile(path("record.txt"), record);
        bench::writefile(path("lines.txt"), lines);
        const Command ours = {cli, "freq"};
        const Command theirs = {"bash", "-c", "sort | uniq -c"};
        bench::timed(ours, path("record.txt").c_str(), path("ours.out").c_str());
        bench::timed(theirs, path("lines.txt").c_str(), path("theirs.out").c_str());
        const auto a = counts(path("ours.out"), true), b = counts(path("theirs.out"), false);
        if (a != b) {
            std::fprintf(stderr, "bench-freq: the counts differ (%zu and %zu values)\n", a.size(), b.size());
            return 1;
        }
        std::vector<double> ourwall, theirwall, ourcpu, theircpu;
        for (int r = 0; r < runs; ++r) {
            const Times x = bench::timed(ours, path("record.txt").c_str());
            const Times y = bench::timed(theirs, path("lines.txt").c_str());
            ourwall.push_back(x.wall * 1000);
            theirwall.push_back(y.wall * 1000);
            ourcpu.push_back(x.cpu * 1000);
            theircpu.push_back(y.cpu * 1000);
        }
        const double w1 = median(ourwall), w2 = median(theirwall), c1 = median(ourcpu), c2 = median(theircpu);
        const std::string label = std::to_string(a.size()) + " distinct / sort | uniq -c";
        std::printf("%-34s %8.1f %8.1f %8.2f %8.1f %8.1f %8.2f\n", label.c_str(), w1, w2, w1 / w2, c1, c2,
                    c2 > 0 ? c1 / c2 : 0.0);
        std::fflush(stdout);
    }
    std::printf("medians of %d runs each after one checking run\n", runs);
    return 0;
}
