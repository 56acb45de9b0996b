// SPDX-License-Identifier: GPL-3.0-or-later
// The record operations of the 记录 and 数据 menus, without the windows: the
// record box's text and the dialog's field texts go in, the new record text (or
// the message that leaves the record as it was) comes out. A field showing its
// placeholder counts as empty. Functions that read numbers throw ConversionError
// where a text is not the number it should be; the record is then unchanged too.
//
// Values: every run of blanks is one boundary, empty pieces are skipped, and line
// breaks are left out without a replacement, so a value may run across one
// ("5\r\n9" is the value "59"). The sort cuts items at line breaks as well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "message.h"

namespace tavelko {

// The new record text, or the message that ends the operation.
using RecordOutcome = std::variant<std::string, Message>;

// The values of a record text, in order.
std::vector<std::string> recordvalues(std::string_view record);

// 清除: the empty record.
std::string clearrecord();

// 删除重复项: the first occurrence of each value, each followed by the value
// separator, on one line.
std::string removerepeats(std::string_view record);

// 批量删除换行: every CR and LF left out.
std::string removelinebreaks(std::string_view record);

// 批量换行 (换行 of the dialog): lines of N values, N the field's text. The
// warning for an empty field or N of 0 or below; ConversionError for a text
// that is not an integer. An empty record stays empty; a record without values
// becomes the value separator alone.
RecordOutcome breaklines(std::string_view record, std::string_view perline);

// 统计: the statistics box, nothing for an empty record.
std::optional<Message> statistics(std::string_view record);

enum class ReplaceKind { One, Range, Set }; // the rows of replacechoices, in order

// A new record longer than this is refused rather than built.
inline constexpr std::size_t maxreplacedbytes = std::size_t(1) << 30;

struct ReplaceRequest {
    ReplaceKind kind = ReplaceKind::One;
    std::string content; // the replace content as the field stands
    std::string replacement;
    bool all = false;                     // 替换全部; 替换一处 otherwise
    std::size_t limit = maxreplacedbytes; // the longest new record built

    bool operator==(const ReplaceRequest&) const = default;
};

// A replace that ran: the new record and the box that reports it, if any.
struct Replaced {
    std::string record;
    std::optional<Message> done;

    bool operator==(const Replaced&) const = default;
};

// 替换一处 / 替换全部. One value matches whole values only; the range kind
// reads every value as a number (the bounds only when the record is not
// empty); the set kind compares values with the words of the content. Line
// breaks go whenever the record is not empty. An empty record gives itself and
// no box. A replacement that would make the record longer than the limit is
// refused with a warning.
std::variant<Replaced, Message> replacevalues(std::string_view record, const ReplaceRequest& request);

// The rows of filterchoices (recordopschoices.h), in order.
enum class Condition { Between, Equal, Greater, Less, GreaterOrEqual, LessOrEqual, Listed };

struct FilterRequest {
    Condition condition = Condition::Between;
    std::string text; // the condition text as the field stands
    bool keep = true; // tab 筛选; tab 筛除 removes the values that meet the condition

    bool operator==(const FilterRequest&) const = default;
};

// 筛选 / 筛除: the values that stay, each followed by the value separator, on
// one line. An empty record stays empty and no condition is examined.
RecordOutcome filtervalues(std::string_view record, const FilterRequest& request);

enum class SortKind { Number, Characters };

// 排序: every item on one line, each followed by the value separator, in a stable
// ascending order, reversed as a whole for descending. By number every item is
// read as a 32-bit integer in record order (not a single item), and the first
// that is not one throws ConversionError; by characters the Chinese collation
// at secondary strength orders them: digits, then Chinese by pinyin, then Latin
// letters, case ignored.
std::string sortvalues(std::string_view record, SortKind kind, bool descending);

} // namespace tavelko
