// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-process timing for the benchmarks that run tavelko-cli beside the
// shell tools a user would pick instead: a command from spawning to reaping,
// with the CPU time (user + system) the kernel accounted to it.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace bench {

using Command = std::vector<std::string>;

struct Times {
    double wall = 0; // seconds
    double cpu = 0;
};

// One run, standard input and output from and to the given files; exits on any failure.
inline Times timed(const Command& command, const char* in = "/dev/null", const char* out = "/dev/null")
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<std::string> copies = command;
    std::vector<char*> argv;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const auto stop = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        std::exit(1);
    }
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return {std::chrono::duration<double>(stop - start).count(), seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A folder of its own in /tmp for a benchmark's files, removed with all it holds
// when the benchmark exits; its path. Exits with 1 when none can be made.
inline std::string scratchfolder(const char* name)
{
    static std::string made;
    std::string pattern = std::string("/tmp/") + name + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "%s: cannot create a folder in /tmp\n", name);
        std::exit(1);
    }
    made = pattern;
    std::atexit([] { std::filesystem::remove_all(made); });
    return made;
}

// Writes a benchmark's input file; exits with 1 when it cannot.
inline void writefile(const std::string& file, const std::string& text)
{
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        std::exit(1);
    }
}

// The options every command-line benchmark takes: --runs N (at least `fewest`)
// and --cli PATH for another tavelko-cli binary. Exits with 64 on anything else.
struct Options {
    int runs = 7;
    std::string cli;
};

inline Options readoptions(int argc, char** argv, const char* name, int fewest, std::string cli)
{
    Options options{7, std::move(cli)};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            options.runs = std::atoi(argv[++i]);
        } else if (arg == "--cli" && i + 1 < argc) {
            options.cli = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--runs N (at least %d)] [--cli PATH]\n", name, fewest);
            std::exit(64);
        }
    }
    options.runs = std::max(options.runs, fewest);
    return options;
}

} // namespace bench
