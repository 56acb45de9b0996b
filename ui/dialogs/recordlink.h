// SPDX-License-Identifier: GPL-3.0-or-later
// RecordLink: how a data dialog reaches the record it works on, that of the mode
// window that opened it last, without knowing the window. The controller hands
// each data dialog its link.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "message.h"

namespace tavelko::ui {

struct RecordLink {
    // The record as it stands, line breaks as CR LF; nothing before any window
    // opened the dialog.
    std::function<std::optional<std::string>()> read;
    // Hands the changed record back: false, after a message, when the box
    // cannot hold it.
    std::function<bool(std::string_view)> write;
    // Shows a message over the window, as the count of replaced values.
    std::function<void(const Message&)> tell;
};

} // namespace tavelko::ui
