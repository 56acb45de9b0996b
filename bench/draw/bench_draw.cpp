// SPDX-License-Identifier: GPL-3.0-or-later
// bench-draw: whole tavelko-cli processes against shuf drawing the same amount
// (for tuples, three shuf processes joined by paste, run by bash), output to
// /dev/null. Runs alternate between the two so that a busy moment of
// the machine hits both alike. Wall time is what a user waits; the CPU time
// (user + system) of the child is printed beside it because it moves far less
// when other work shares the machine. A last row times `true`, the cost of any
// process starting and ending here.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "processtime.h"

namespace {

using bench::Command;
using bench::median;
using bench::timed;
using bench::Times;

struct Pair {
    std::string name;
    Command tavelko;
    Command shuf;
};

// Three named pipes in a folder of their own, removed when the benchmark ends.
std::string fifofolder;

void removefifos()
{
    for (int k = 0; k < 3; ++k)
        unlink((fifofolder + "/" + std::to_string(k)).c_str());
    rmdir(fifofolder.c_str());
}

std::string fifo(int k)
{
    if (fifofolder.empty()) {
        char folder[] = "/tmp/bench-draw-XXXXXX";
        if (!mkdtemp(folder)) {
            std::fprintf(stderr, "bench-draw: cannot create a folder in /tmp\n");
            std::exit(1);
        }
        fifofolder = folder;
        std::atexit(removefifos);
    }
    const std::string path = fifofolder + "/" + std::to_string(k);
    if (mkfifo(path.c_str(), 0600) != 0) {
        std::fprintf(stderr, "bench-draw: cannot create %s\n", path.c_str());
        std::exit(1);
    }
    return path;
}

std::vector<Pair> pairs(const std::string& cli)
{
    Command words;
    std::string set;
    for (int i = 0; i < 10; ++i) {
        words.push_back("w" + std::to_string(i));
        set += (i ? " " : "") + words.back();
    }
    Command shufwords = {"shuf", "-r", "-n", "1000000", "-e"};
    shufwords.insert(shufwords.end(), words.begin(), words.end());

    // Tuples: the three columns drawn by three shuf processes and joined by
    // paste, the decimals written as tavelko-cli writes them ("0", "0.001", ... "1").
    std::string decimals;
    for (int i = 0; i <= 1000; ++i) {
        std::string value = i == 1000 ? "1" : "0." + std::to_string(1000 + i).substr(1);
        while (value.size() > 1 && (value.back() == '0' || value.back() == '.') && value != "0")
            value.pop_back();
        decimals += (i ? " " : "") + value;
    }
    // The columns go through named pipes so that bash waits for all four
    // processes and its CPU time counts theirs.
    const std::string a = fifo(0), b = fifo(1), c = fifo(2);
    const std::string paste = "shuf -i 1-1000000 >" + a + " & shuf -r -n 1000000 -e " + decimals + " >" + b
                              + " & shuf -r -n 1000000 -e " + set + " >" + c + " & paste -d, " + a + " " + b + " " + c
                              + "; wait";
    return {
        {"range 1..1000000, 1000000 without repeats",
         {cli, "range", "--min", "1", "--max", "1000000", "--count", "1000000", "--no-repeat"},
         {"shuf", "-i", "1-1000000"}},
        {"range 1..1000000, 1000000 with repeats",
         {cli, "range", "--min", "1", "--max", "1000000", "--count", "1000000"},
         {"shuf", "-r", "-i", "1-1000000", "-n", "1000000"}},
        {"enum of 10 words, 1000000 with repeats", {cli, "enum", "--set", set, "--count", "1000000"}, shufwords},
        {"range 1..10, one value (whole process)",
         {cli, "range", "--min", "1", "--max", "10", "--count", "1"},
         {"shuf", "-i", "1-10", "-n", "1"}},
        {"dim of 3, 1000000 tuples (paste of 3 shuf)",
         {cli, "dim", "--range", "1;1000000;1", "--no-repeat", "1", "--range", "0;1;0.001", "--enum", set, "--count",
          "1000000"},
         {"bash", "-c", paste}},
    };
}

} // namespace

int main(int argc, char** argv)
{
    const auto [runs, cli] = bench::readoptions(argc, argv, "bench-draw", 5, TAVELKO_CLI);

    std::printf("%-42s %24s %24s\n", "", "wall ms", "cpu ms");
    std::printf("%-42s %8s %8s %6s %8s %8s %6s\n", "draw", "tavelko", "shuf", "ratio", "tavelko", "shuf", "ratio");
    bool allwithin = true;
    for (const Pair& pair : pairs(cli)) {
        timed(pair.tavelko); // warm-up: page cache, dynamic loader
        timed(pair.shuf);
        std::vector<double> ourwall, theirwall, ourcpu, theircpu;
        for (int r = 0; r < runs; ++r) {
            const Times ours = timed(pair.tavelko);
            const Times theirs = timed(pair.shuf);
            ourwall.push_back(ours.wall * 1000);
            theirwall.push_back(theirs.wall * 1000);
            ourcpu.push_back(ours.cpu * 1000);
            theircpu.push_back(theirs.cpu * 1000);
        }
        const double a = median(ourwall), b = median(theirwall);
        const double c = median(ourcpu), d = median(theircpu);
        allwithin = allwithin && a <= b;
        std::printf("%-42s %8.1f %8.1f %6.2f %8.1f %8.1f %6.2f\n", pair.name.c_str(), a, b, a / b, c, d,
                    d > 0 ? c / d : 0.0);
    }
    // What starting and ending any process costs on this machine, for the one-value row.
    std::vector<double> nothingwall, nothingcpu;
    timed({"true"});
    for (int r = 0; r < runs; ++r) {
        const Times nothing = timed({"true"});
        nothingwall.push_back(nothing.wall * 1000);
        nothingcpu.push_back(nothing.cpu * 1000);
    }
    std::printf("%-42s %8.1f %24.1f\n", "true (a process that does nothing)", median(nothingwall), median(nothingcpu));
    std::printf("medians of %d runs each after one warm-up; exit status 1 when a wall ratio is above 1\n", runs);
    return allwithin ? 0 : 1;
}
