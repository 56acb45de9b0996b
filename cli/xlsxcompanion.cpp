// SPDX-License-Identifier: GPL-3.0-or-later

#include "xlsxcompanion.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "errors.h"
#include "message.h"

// Runs a sibling executable as a child process and turns its ending into a return or an exception.
// The record is copied into a memory file that becomes the child's standard input, and a pipe
// brings back its standard error. The parent closes its own write end, reads the pipe to its end
// and only then waits for the child. Exit 0 with nothing said is success; a signal becomes
// Failure, other exits HandedOn. The child inherits this environment.
extern char** environ;

namespace tavelko::cli {

namespace {

// A descriptor closed when it goes out of scope.
struct Descriptor {
    // A value of -1 means there is nothing to close.
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The message includes errno, so call this before anything else can overwrite it.
[[noreturn]] void cannotrun(const char* what)
{
    throw Failure(std::string("Cannot run ") + std::string(companionname) + ": " + what + " (" + std::strerror(errno)
                  + ")");
}

// Writes all of the bytes, going on after interruptions.
bool writeall(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        // A write may take only part: if 4 of 10 bytes went out, the loop goes on with the
        // remaining 6.
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

} // namespace

std::string companionpath()
{
    std::error_code error;
    // The error_code overload reports failure without throwing; the result is then an empty
    // string, which the caller checks.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path() : self.parent_path() / companionname).string();
}

void exportthroughcompanion(const std::string& outfile, std::string_view record)
{
    const std::string program = companionpath();
    if (program.empty() || ::access(program.c_str(), X_OK) != 0)
        throw Failure(fill(nocompanion, program.empty() ? companionname : program));

    // The record goes in through an anonymous file, so that a companion that
    // ends early leaves no writer blocked on a pipe, and nothing is left on disk.
    Descriptor input{::memfd_create("tavelko-record", MFD_CLOEXEC)};
    if (input.fd < 0)
        cannotrun("memfd_create");
    // Writing leaves the offset at the end, and the child shares that offset; without the rewind
    // it would read an empty record.
    if (!writeall(input.fd, record) || ::lseek(input.fd, 0, SEEK_SET) != 0)
        cannotrun("write");
    int errpipe[2];
    if (::pipe2(errpipe, O_CLOEXEC) != 0)
        cannotrun("pipe");
    Descriptor errread{errpipe[0]}, errwrite{errpipe[1]};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.fd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errwrite.fd, STDERR_FILENO);
    std::string name(companionname), target = outfile;
    char* const argv[] = {name.data(), target.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // posix_spawn returns its error number instead of setting errno, which cannotrun reads.
        errno = spawned;
        cannotrun("posix_spawn");
    }
    ::close(errwrite.fd);
    // Marks the write end as closed so the destructor does not close it again. Had the parent kept
    // it open, the read loop below would not see end of file.
    errwrite.fd = -1;

    std::string err;
    char buffer[4096];
    for (;;) {
        // Draining the pipe before waitpid matters: a child with more to say than the pipe holds
        // would block, and both would wait forever.
        const ssize_t got = ::read(errread.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        err.append(buffer, static_cast<std::size_t>(got));
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            cannotrun("waitpid");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && err.empty())
        return;
    if (WIFSIGNALED(status))
        throw Failure(std::string(companionname) + " ended by signal " + std::to_string(WTERMSIG(status)));
    throw HandedOn(std::move(err), WEXITSTATUS(status));
}

} // namespace tavelko::cli
