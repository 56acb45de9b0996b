// tavelko-cli: draws one batch from the command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>

#include "commandline.h"

namespace {

bool writeall(std::FILE* stream, const std::string& text)
{
    // One call: a batch can be megabytes long and goes out in a single write.
    return text.empty() || std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tavelko::cli;
    const Result result =
        run(parsecommandline(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1))));

    writeall(stderr, result.err);
    if (!writeall(stdout, result.out) || std::fflush(stdout) != 0) {
        const std::string failure = std::string(writefailure) + std::strerror(errno) + "\n";
        writeall(stderr, failure);
        return exitwrite;
    }
    return result.status;
}
