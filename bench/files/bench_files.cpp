// SPDX-License-Identifier: GPL-3.0-or-later
// bench-files: saving and reading back a record of 1,000,000 values (about
// 8 MB) through tavelko-cli, as ".rand" and as ".txt", in 10,000 lines and in
// one line, beside iconv converting the same text to GBK and back and cp
// copying it, in the same run. Whole processes, medians of several runs.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "processtime.h"

namespace {

using bench::Command;
using bench::median;
using bench::timed;

std::string folder;

std::string path(const char* name)
{
    return folder + "/" + name;
}

// 1,000,000 values of 1..1000000 as a record: lines of `perline` values.
std::string record(int perline)
{
    std::mt19937 engine(2024);
    std::uniform_int_distribution<int> value(1, 1000000);
    std::string text;
    for (int i = 1; i <= 1000000; ++i) {
        text += std::to_string(value(engine));
        text += "  ";
        if (i % perline == 0)
            text += "\r\n";
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    const auto [runs, cli] = bench::readoptions(argc, argv, "bench-files", 1, TAVELKO_CLI);
    folder = bench::scratchfolder("bench-files");

    std::printf("%-30s %10s %10s %10s %10s %10s %10s %8s\n", "record of 1,000,000 values", "save .rand", "read .rand",
                "save .txt", "read .txt", "iconv both", "cp", "ratio");
    for (const int perline : {100, 1000000}) {
        const std::string text = record(perline);
        const std::string utf8 = path("record.utf8"), gbk = path("record.gbk");
        bench::writefile(utf8, text);
        const std::string rand = path("r.rand"), txt = path("r.txt"), copy = path("copy");
        const Command saverand = {cli, "write", rand, "--mode", "range"}, readrand = {cli, "read", rand};
        const Command savetxt = {cli, "write", txt, "--mode", "range"}, readtxt = {cli, "read", txt};
        const Command togbk = {"iconv", "-f", "UTF-8", "-t", "GBK"}, fromgbk = {"iconv", "-f", "GBK", "-t", "UTF-8"};
        const Command cp = {"cp", utf8, copy};

        std::vector<double> a, b, c, d, e, f, ratio;
        for (int r = -1; r < runs; ++r) { // the first round warms up
            // Each save replaces the file of the round before, as a second save would.
            const double sr = timed(saverand, utf8.c_str()).wall, rr = timed(readrand).wall;
            const double st = timed(savetxt, utf8.c_str()).wall, rt = timed(readtxt).wall;
            const double ic = timed(togbk, utf8.c_str(), gbk.c_str()).wall + timed(fromgbk, gbk.c_str()).wall;
            const double cc = timed(cp).wall;
            if (r < 0)
                continue;
            a.push_back(sr * 1000), b.push_back(rr * 1000), c.push_back(st * 1000), d.push_back(rt * 1000);
            e.push_back(ic * 1000), f.push_back(cc * 1000), ratio.push_back((sr + rr) / ic);
        }
        std::printf("%-30s %10.1f %10.1f %10.1f %10.1f %10.1f %10.1f %8.2f\n",
                    perline == 100 ? "10,000 lines" : "one line", median(a), median(b), median(c), median(d), median(e),
                    median(f), median(ratio));
    }
    std::printf("wall ms, medians of %d runs; ratio: a .rand round trip (save + read) over iconv both ways\n", runs);
    return 0;
}
