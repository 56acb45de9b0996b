// SPDX-License-Identifier: GPL-3.0-or-later
// The choices of the replace and filter dialogs, one row each: the caption, the
// placeholder of the content field, the keys that field takes, and what the
// record operation does with it. The dialogs build their lists from these rows
// in this order, and the operations find their placeholder here.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "recordops.h"
#include "texts.h"

namespace tavelko {

// The keys a content field takes.
enum class ChoiceKeys {
    Bounds, // digits, and one space between a minimum and a maximum
    Value,  // any character but the space: a single value
    Whole,  // digits only: one whole number
    Words,  // any character: words apart by spaces
};

struct ReplaceChoice {
    std::string_view caption;
    std::string_view placeholder;
    ChoiceKeys keys;
    ReplaceKind kind;
};

struct FilterChoice {
    std::string_view caption;
    std::string_view placeholder;
    ChoiceKeys keys;
    Condition condition;
};

// The radio buttons of the replace dialog, left to right.
inline constexpr std::array<ReplaceChoice, 3> replacechoices = {{
    {text::replacekinds[0].caption, text::replacekinds[0].placeholder, ChoiceKeys::Value, ReplaceKind::One},
    {text::replacekinds[1].caption, text::replacekinds[1].placeholder, ChoiceKeys::Bounds, ReplaceKind::Range},
    {text::replacekinds[2].caption, text::replacekinds[2].placeholder, ChoiceKeys::Words, ReplaceKind::Set},
}};

// The condition list of the filter dialog, top to bottom.
inline constexpr std::array<FilterChoice, 7> filterchoices = {{
    {text::filterconditions[0].caption, text::filterconditions[0].placeholder, ChoiceKeys::Bounds, Condition::Between},
    {text::filterconditions[1].caption, text::filterconditions[1].placeholder, ChoiceKeys::Value, Condition::Equal},
    {text::filterconditions[2].caption, text::filterconditions[2].placeholder, ChoiceKeys::Whole, Condition::Greater},
    {text::filterconditions[3].caption, text::filterconditions[3].placeholder, ChoiceKeys::Whole, Condition::Less},
    {text::filterconditions[4].caption, text::filterconditions[4].placeholder, ChoiceKeys::Whole,
     Condition::GreaterOrEqual},
    {text::filterconditions[5].caption, text::filterconditions[5].placeholder, ChoiceKeys::Whole,
     Condition::LessOrEqual},
    {text::filterconditions[6].caption, text::filterconditions[6].placeholder, ChoiceKeys::Words, Condition::Listed},
}};

// The row of a kind or condition in its table.
constexpr std::size_t replacerow(ReplaceKind kind)
{
    std::size_t row = 0;
    while (row + 1 < replacechoices.size() && replacechoices[row].kind != kind)
        ++row;
    return row;
}

constexpr std::size_t filterrow(Condition condition)
{
    std::size_t row = 0;
    while (row + 1 < filterchoices.size() && filterchoices[row].condition != condition)
        ++row;
    return row;
}

} // namespace tavelko
