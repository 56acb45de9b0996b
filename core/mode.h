// SPDX-License-Identifier: GPL-3.0-or-later
// The three generation modes, and the names each goes by: the window tag of
// its window, the tag of its record files and its name in saved configurations.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "texts.h"

namespace tavelko {

enum class Mode { Range, Enumeration, Dimension };

inline constexpr std::array<Mode, 3> modes = {Mode::Range, Mode::Enumeration, Mode::Dimension};

// "Unit1", "Unit2", "Unit3": how the dialogs name the window that opened them.
constexpr std::string_view windowtag(Mode mode)
{
    constexpr std::array<std::string_view, 3> tags = {text::unit1, text::unit2, text::unit3};
    return tags[static_cast<std::size_t>(mode)];
}

// "fwmode", "ljmode", "dwmode": the mode a record file was written in.
constexpr std::string_view filetag(Mode mode)
{
    constexpr std::array<std::string_view, 3> tags = {text::rangetag, text::enumtag, text::dimtag};
    return tags[static_cast<std::size_t>(mode)];
}

// The mode a record file's tag names, if any.
constexpr std::optional<Mode> modeoffiletag(std::string_view tag)
{
    for (const Mode mode : modes)
        if (filetag(mode) == tag)
            return mode;
    return std::nullopt;
}

// "范围模式", "列举模式", "多维模式": the mode a saved configuration is for.
constexpr std::string_view modename(Mode mode)
{
    constexpr std::array<std::string_view, 3> names = {text::rangemodename, text::enummodename, text::dimmodename};
    return names[static_cast<std::size_t>(mode)];
}

// The mode a configuration's mode name names, if any (exact text).
constexpr std::optional<Mode> modeofname(std::string_view name)
{
    for (const Mode mode : modes)
        if (modename(mode) == name)
            return mode;
    return std::nullopt;
}

} // namespace tavelko
