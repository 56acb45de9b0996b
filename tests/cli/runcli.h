// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built tavelko-cli as a child process: arguments in, both streams and
// the exit status out. Shared by the command-line tests.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace tavelko::clitest {

using Args = std::vector<std::string>;

struct Ran {
    std::string out;
    std::string err;
    int status = -1; // -1: ended by a signal
};

// How the child is started beyond its arguments.
struct Start {
    const char* stdoutpath = nullptr; // standard output to this file instead of a pipe
    const char* stdinpath = "/dev/null";
    long addressspace = 0;             // a limit on the child's address space in bytes
    const char* program = TAVELKO_CLI; // the tool, or a copy of it
};

// Starts tavelko-cli with the arguments and collects both streams until it ends.
inline Ran runcli(const Args& args, const Start& start = {})
{
    int outpipe[2];
    int errpipe[2];
    if (pipe2(outpipe, O_CLOEXEC) != 0 || pipe2(errpipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, start.stdinpath, O_RDONLY, 0);
    if (start.stdoutpath)
        posix_spawn_file_actions_addopen(&actions, 1, start.stdoutpath, O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, outpipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errpipe[1], 2);

    std::vector<char*> argv;
    std::string program = start.program;
    // The limit is set by prlimit(1), which then runs the tool in its place.
    std::string prlimit = "/usr/bin/prlimit", limit = "--as=" + std::to_string(start.addressspace);
    if (start.addressspace) {
        argv.push_back(prlimit.data());
        argv.push_back(limit.data());
    }
    argv.push_back(program.data());
    Args copies = args;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outpipe[1]);
    close(errpipe[1]);
    if (spawned != 0) {
        close(outpipe[0]);
        close(errpipe[0]);
        throw std::runtime_error("cannot start " + program);
    }

    Ran ran;
    pollfd fds[2] = {{outpipe[0], POLLIN, 0}, {errpipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&ran.out, &ran.err};
    int open = 2;
    char buffer[1 << 16];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || fds[k].revents == 0)
                continue;
            const ssize_t got = read(fds[k].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[k]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                close(fds[k].fd);
                fds[k].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

} // namespace tavelko::clitest
