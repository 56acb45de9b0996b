// SPDX-License-Identifier: GPL-3.0-or-later
// Where 读取 and 添加 put a record file's text: into the window of the mode the
// file was written in, replacing its record or joined to it.
#pragma once

#include <optional>
#include <string_view>

#include "mode.h"

namespace tavelko {

enum class Join {
    Replace, // 读取: the text becomes the record
    Line,    // 添加 as a line of its own, as line mode joins a batch
    End,     // 添加 at the very end of the record
};

struct RecordDelivery {
    Mode window;
    Join join;
    bool operator==(const RecordDelivery&) const = default;
};

// 添加 joins as the reading window joins its batches: as a line when the range
// window reads, at the very end when either of the other two does. A file whose
// tag names no mode is delivered nowhere.
constexpr std::optional<RecordDelivery> recorddelivery(Mode reader, std::string_view tag, bool append)
{
    const std::optional<Mode> window = modeoffiletag(tag);
    if (!window)
        return std::nullopt;
    if (!append)
        return RecordDelivery{*window, Join::Replace};
    return RecordDelivery{*window, reader == Mode::Range ? Join::Line : Join::End};
}

} // namespace tavelko
