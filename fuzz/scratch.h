// SPDX-License-Identifier: GPL-3.0-or-later
// A folder of the process's own for the harnesses that go through files: in memory
// (/dev/shm) where there is one, removed with everything in it when the process ends.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "check.h"

namespace tavelko::fuzz {

inline const std::string& scratchfolder()
{
    // Never destroyed, so that it outlives the removal at exit.
    static const std::string* const folder = [] {
        std::string base = "/dev/shm";
        if (::access(base.c_str(), W_OK | X_OK) != 0) {
            const char* tmp = std::getenv("TMPDIR");
            base = tmp && *tmp ? tmp : "/tmp";
        }
        auto* made = new std::string(base + "/tavelko-fuzz-XXXXXX");
        FUZZ_CHECK(::mkdtemp(made->data()) != nullptr, "cannot make a scratch folder in " + base);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchfolder(), ignored);
        });
        return made;
    }();
    return *folder;
}

// The path of a file in the scratch folder.
inline std::string scratchfile(std::string_view name)
{
    return scratchfolder() + "/" + std::string(name);
}

// Writes the bytes to the file, replacing it.
inline void putfile(const std::string& path, std::string_view bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr, "cannot write " + path);
    FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fclose(f) == 0,
               "cannot write " + path);
}

inline std::string getfile(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    FUZZ_CHECK(f != nullptr, "cannot read " + path);
    std::string out;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        out.append(buffer, got);
    std::fclose(f);
    return out;
}

} // namespace tavelko::fuzz
