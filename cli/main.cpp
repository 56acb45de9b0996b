// SPDX-License-Identifier: GPL-3.0-or-later
// tavelko-cli: draws batches and reads and writes record files from the command line.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "commandline.h"
#include "recordopsmemory.h"

namespace {

void printerror(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
}

int runmain(int argc, char** argv)
{
    using namespace tavelko::cli;
    // Pieces of up to 64 KiB: the batch goes out while it is drawn, and the
    // first failed write ends the draw, with the reason of that write.
    int writeerror = 0;
    const auto out = [&](std::string_view piece) {
        if (std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size())
            return true;
        writeerror = errno;
        return false;
    };
    // Read straight into the text, in room reserved ahead: the size of a file,
    // doubled as a pipe brings more.
    const auto in = [] {
        std::string text;
        struct stat info {};
        if (fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
            tavelko::reservelarge(text, static_cast<std::size_t>(info.st_size) + 1);
        for (;;) {
            if (text.capacity() == text.size())
                tavelko::reservelarge(text, std::max<std::size_t>(2 * text.capacity(), 1 << 16));
            const std::size_t had = text.size();
            text.resize(text.capacity());
            const std::size_t got = std::fread(text.data() + had, 1, text.size() - had, stdin);
            text.resize(had + got);
            if (got == 0)
                return text;
        }
    };
    const Result result =
        run(parsecommandline(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1))), out, in);

    printerror(result.err);
    if (writeerror == 0 && std::fflush(stdout) != 0)
        writeerror = errno;
    if (writeerror != 0) {
        printerror(std::string(writefailure) + std::strerror(writeerror) + "\n");
        return exitwrite;
    }
    return result.status;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return runmain(argc, argv);
    } catch (const std::exception& failure) { // nothing may end the tool without a word
        printerror(std::string("tavelko-cli: ") + failure.what() + "\n");
    } catch (...) {
        printerror("tavelko-cli: unexpected failure\n");
    }
    return tavelko::cli::exitfailure;
}
