// tavelko-cli: draws one batch from the command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "commandline.h"

int main(int argc, char** argv)
{
    using namespace tavelko::cli;
    // Pieces of up to 64 KiB: the batch goes out while it is drawn.
    bool written = true;
    const auto out = [&](std::string_view piece) {
        written = written && std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
    };
    const Result result =
        run(parsecommandline(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1))), out);

    std::fwrite(result.err.data(), 1, result.err.size(), stderr);
    if (!written || std::fflush(stdout) != 0) {
        const std::string failure = std::string(writefailure) + std::strerror(errno) + "\n";
        std::fwrite(failure.data(), 1, failure.size(), stderr);
        return exitwrite;
    }
    return result.status;
}
