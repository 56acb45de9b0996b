// SPDX-License-Identifier: GPL-3.0-or-later
// A message for the user: what a check reports instead of a result.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tavelko {

enum class Icon { None, Information, Warning, Error };
enum class Buttons { Ok, YesNo };

struct Message {
    std::string caption;
    std::string text; // lines separated by a lone CR
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;

    bool operator==(const Message&) const = default;
};

// A failed input check: caption "警告", warning icon.
Message warning(std::string_view text);

// A generation request that cannot be met: caption "随机数生成出错", error icon.
Message generationerror(std::string_view text);

// The error box for a failure that ends a handler: caption "Tavelko", error icon,
// and "." appended unless the text already ends in a character at or below ".".
Message errorbox(std::string_view failure);

// "%s" in a template replaced by the given texts, in order.
std::string fill(std::string_view pattern, std::string_view first, std::string_view second = {});
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

} // namespace tavelko
