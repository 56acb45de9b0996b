// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers shared by the storage tests.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <sys/stat.h>

#include "errors.h"

namespace storagetest {

inline void put(const std::string& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string get(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The text of the Failure an action throws.
inline std::string failure(auto&& action)
{
    try {
        action();
    } catch (const tavelko::Failure& f) {
        return f.what();
    }
    return "(no failure)";
}

} // namespace storagetest
