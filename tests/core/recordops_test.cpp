// SPDX-License-Identifier: GPL-3.0-or-later
// The record operations on record texts: one table per operation, each row the
// record, the parameters and the exact text, message or failure that results.
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "errors.h"
#include "message.h"
#include "numbers.h"
#include "recordops.h"
#include "recordopschoices.h"
#include "recordopsvalues.h"
#include "texts.h"

namespace tavelko {

// Runs the operations on record texts and compares what each one returns with tables of expected
// results. Small builders make the requests and the expected messages, and outcome() turns a
// returned text, replace result or message, or a thrown failure, into one variant, so a single
// comparison per row covers all endings. The PrintTo overloads let GoogleTest show these types
// when a row fails. Later tests check sorting against ICU's collator, number reading against
// parsenumber, large records, and the tables of choices against the operations they stand for.
void PrintTo(const Message& m, std::ostream* os)
{
    *os << "Message{" << m.caption << ", " << m.text << ", icon " << static_cast<int>(m.icon) << "}";
}

// GoogleTest finds PrintTo through the namespace of its argument, so the overload has to live in
// tavelko beside the type. The box is optional and goes to the Message overload when present.
void PrintTo(const Replaced& r, std::ostream* os)
{
    *os << "Replaced{\"" << r.record << "\", ";
    if (r.done)
        PrintTo(*r.done, os);
    else
        *os << "no box";
    *os << "}";
}

} // namespace tavelko

namespace {

using namespace tavelko;

// A conversion error or another failure, by its exact text.
struct Thrown {
    // The text is copied because the exception object is gone once the handler returns.
    std::string what;
    // Comparing two variants needs == on every alternative, so this type has to provide it as
    // well.
    bool operator==(const Thrown&) const = default;
};

// It stands in the same unnamed namespace as Thrown, where the lookup by argument type finds it.
void PrintTo(const Thrown& t, std::ostream* os)
{
    *os << "Thrown{" << t.what << "}";
}

// What an operation ends in: a new record text, a replace with its box, a
// message, or a failure.
using Got = std::variant<std::string, Replaced, Message, Thrown>;

// Takes a callable that returns some variant and widens the result to Got. Messages arrive as
// ordinary return values; only a Failure is caught, so an unexpected exception type still fails
// the test.
template <typename Run>
Got outcome(Run run)
{
    try {
        auto result = run();
        // The visitor names Got as its return type because every alternative must yield the same
        // type. The result is moved, so large record texts are not copied.
        return std::visit([](auto&& r) -> Got { return std::move(r); }, std::move(result));
    } catch (const Failure& failure) {
        return Thrown{failure.what()};
    }
}

// Builds the expected failure from the program's own pattern and the offending text, so a row also
// states which value or bound was named.
Thrown notfloat(std::string_view value)
{
    return {fill(text::notfloat, value)};
}
Thrown notinteger(std::string_view value)
{
    return {fill(text::notinteger, value)};
}
// The overflow message carries no value, so rows expecting it cannot tell which number caused it.
const Thrown overflow{std::string(text::floatoverflow)};

Message box(std::string_view done)
{
    return {std::string(text::replacedcaption), std::string(done), Icon::None, Buttons::Ok};
}

// Replaced texts: with the box 替换一处 shows, with the one 替换全部 shows, with none.
Replaced once(std::string record)
{
    return {std::move(record), box(text::replacedone)};
}
Replaced all(std::string record)
{
    return {std::move(record), box(text::replacedall)};
}
// The missing box is part of the expectation: the record is still returned, possibly with its line
// breaks removed, but nothing is to be shown.
Replaced silent(std::string record)
{
    return {std::move(record), std::nullopt};
}

std::string placeholder(ReplaceKind kind)
{
    // The enumerator is used as an index, so the order of the kinds must match the order of the
    // table.
    return std::string(text::replacekinds[static_cast<int>(kind)].placeholder);
}
std::string placeholder(Condition c)
{
    // The same tie holds here between the conditions and the rows of their table.
    return std::string(text::filterconditions[static_cast<int>(c)].placeholder);
}

TEST(RecordValues, EveryRunOfBlanksIsOneBoundaryAndLineBreaksAreLeftOut)
{
    // Line breaks vanish before the text is cut at blanks, so "5\r\n9" is the single value 59,
    // while "7  \r\n9" is two values because of its blanks. Only the ordinary blank separates;
    // tabs and ideographic spaces stay inside a value. A record made up of separators alone has no
    // values.
    const struct {
        const char* name;
        std::string record;
        std::vector<std::string> values;
    } rows[] = {
        {"written_by_the_generators", "5  7  \r\n9  ", {"5", "7", "9"}},
        {"three_blanks", "5   7  ", {"5", "7"}},
        {"five_blanks", "1     2", {"1", "2"}},
        {"leading_blank", " 1  2  1  ", {"1", "2", "1"}},
        {"single_blanks", "1 2 3", {"1", "2", "3"}},
        {"line_break_inside_a_value", "5\r\n9", {"59"}},
        {"lone_cr_and_lf", "a\rb\nc  d\r", {"abc", "d"}},
        {"only_line_breaks", "\r\n\r\n\n\r", {}},
        {"only_blanks", "     ", {}},
        {"empty", "", {}},
        {"tab_inside_a_value", "a\tb  c", {"a\tb", "c"}},
        {"ideographic_space_inside_a_value", "１　２  3", {"１　２", "3"}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(recordvalues(r.record), r.values) << r.name;

    std::string many;
    // Every third value is followed by three blanks and the others by two, so a cutter that
    // counted blanks in pairs would produce wrong values along the way.
    for (int i = 0; i < 1000; ++i)
        many += std::to_string(i) + (i % 3 ? "  " : "   ");
    const std::vector<std::string> values = recordvalues(many);
    // The size is asserted first because the next line reads the last element directly.
    ASSERT_EQ(values.size(), 1000u);
    EXPECT_EQ(values[999], "999");
}

TEST(Clear, EmptiesTheRecord)
{
    EXPECT_EQ(clearrecord(), "");
}

TEST(RemoveRepeats, FirstOccurrenceOfEachValueOnOneLine)
{
    // Values are compared as text, so 5, 05 and 5.0 are three different ones. The result is
    // written afresh with two blanks after each value, including the last, however the record was
    // spaced. In the row joined across a line break the first value is 55, which makes the later
    // 55 the repeat and keeps the 5.
    const struct {
        const char* name;
        std::string record;
        std::string result;
    } rows[] = {
        {"later_ones_go", "3  1  3  2  1  ", "3  1  2  "},
        {"value_at_the_start_of_a_line", "1  2  \r\n2  3  ", "1  2  3  "},
        {"texts_not_numbers", "5  05  5.0  ", "5  05  5.0  "},
        {"case_counts", "a  A  a  ", "a  A  "},
        {"leading_blank_and_three_blanks", " 1  2  1  ", "1  2  "},
        {"no_trailing_separator", "1 2 1", "1  2  "},
        {"joined_across_a_line_break", "5\r\n5  5  55  ", "55  5  "},
        {"markup_is_a_value", "<b>x</b>  <b>x</b>  ", "<b>x</b>  "},
        {"only_line_breaks", "\r\n\r\n", ""},
        {"empty", "", ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(removerepeats(r.record), r.result) << r.name;
}

TEST(RemoveRepeats, JoinedValuesAreKeptWhileLaterOnesAreRead)
{
    // Values that run across a line break are no views into the record; each
    // must stay intact while the rest is read.
    std::string record, expected;
    // The second round repeats all 500 values and adds nothing to the expected text. It matches
    // only if the joined values remembered from the first round are still intact after many more
    // were stored.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 500; ++i) {
            // Each value is split by the break: "v0\r\nw" must be read as "v0w".
            record += "v" + std::to_string(i) + "\r\nw  ";
            if (round == 0)
                expected += "v" + std::to_string(i) + "w  ";
        }
    EXPECT_EQ(removerepeats(record), expected);
}

TEST(RemoveLineBreaks, EveryCrAndLfGoes)
{
    // Only the breaks go and the blanks stay as they are. Where no blank stood before a break, the
    // values on both sides grow together, as 5 and 9 become 59.
    const struct {
        std::string record;
        std::string result;
    } rows[] = {
        {"1  2  \r\n3  4  ", "1  2  3  4  "},
        {"5\r\n9", "59"},
        {"a\rb\nc\r\n", "abc"},
        {"\r\n", ""},
        {"1  2  ", "1  2  "},
        {"", ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(removelinebreaks(r.record), r.result) << r.record;
}

TEST(BreakLines, LinesOfNValuesOrTheWarning)
{
    // An empty field, zero and negative numbers all share this one warning.
    const Message zero = warning(text::linezero);
    const struct {
        const char* name;
        std::string record;
        std::string perline;
        // A row may expect a text, a warning or a failure, so it holds the common variant.
        Got result;
    } rows[] = {
        {"two", "1  2  3  4  5  ", "2", std::string("1  2  \r\n3  4  \r\n5  ")},
        {"multiple_of_n_no_break_at_the_end", "1  2  3  4  5  ", "5", std::string("1  2  3  4  5  ")},
        {"more_than_the_values", "1  2  3  4  5  ", "7", std::string("1  2  3  4  5  ")},
        {"lines_read_as_one", "1  2  \r\n3  4  \r\n", "3", std::string("1  2  3  \r\n4  ")},
        {"one", "1  2  ", "1", std::string("1  \r\n2  ")},
        {"blanks_of_any_length", " 1   2     3", "2", std::string("1  2  \r\n3  ")},
        {"hexadecimal_pasted", "1  2  3  ", "0x2", std::string("1  2  \r\n3  ")},
        {"no_values", "\r\n", "2", std::string("  ")},
        {"empty_record", "", "2", std::string("")},
        {"empty_field", "1  2  ", "", zero},
        {"zero", "1  2  ", "0", zero},
        {"zeros", "1  2  ", "00", zero},
        {"negative_pasted", "1  2  ", "-3", zero},
        {"negative_hexadecimal", "1  2  ", "$FFFFFFFF", zero},
        {"field_checked_before_the_record", "", "0", zero},
        {"beyond_32_bits", "1  2  ", "2147483648", notinteger("2147483648")},
        {"blank", "1  2  ", " ", notinteger(" ")},
        {"word", "1  2  ", "abc", notinteger("abc")},
        {"five_three", "1  2  ", "5 3", notinteger("5 3")},
    };
    // Existing breaks are ignored, then a new one follows every n values but not the last value:
    // with n = 3 the four values on two lines become "1  2  3" and "4". The field is checked
    // first, so a bad one is reported even for an empty record. An empty field gives the warning,
    // while a blank one is a conversion failure. A record of line breaks alone is not empty, and
    // it yields a bare separator.
    for (const auto& r : rows)
        EXPECT_EQ(outcome([&] { return breaklines(r.record, r.perline); }), r.result) << r.name;
}

TEST(Statistics, ValueCountAndLineCount)
{
    // The box text ends its lines with a lone carriage return, so the expected text has to do the
    // same.
    const auto stats = [](std::string_view values, std::string_view lines) {
        return Message{std::string(text::statcaption),
                       "随机数数量：" + std::string(values) + "\r随机数行数：" + std::string(lines) + "\r",
                       Icon::Information, Buttons::Ok};
    };
    // The line count is the number of breaks plus one, so a record ending in a break counts one
    // more line. A pair of CR and LF is one break, a lone CR or LF also one: "a\rb\nc" has three
    // lines but the single value abc. An empty record yields no box at all.
    const struct {
        std::string record;
        std::optional<Message> box;
    } rows[] = {
        {"1  2  3  ", stats("3", "1")},    {"1  2  3  \r\n4  5  6  \r\n", stats("6", "3")},
        {"a\rb\nc", stats("1", "3")},      {"\r\n\r\n", stats("0", "3")},
        {" 1   2     3", stats("3", "1")}, {"", std::nullopt},
    };
    for (const auto& r : rows)
        EXPECT_EQ(statistics(r.record), r.box) << r.record;
}

struct ReplaceRow {
    const char* name;
    std::string record;
    // The request bundles the kind, the two field texts and the choice between one place and all.
    ReplaceRequest request;
    Got result;
};

// These three builders differ only in the kind. They leave out the size limit, so it keeps the
// default set by the request type.
ReplaceRequest one(std::string content, std::string to, bool every)
{
    return {ReplaceKind::One, std::move(content), std::move(to), every};
}
ReplaceRequest range(std::string content, std::string to, bool every)
{
    return {ReplaceKind::Range, std::move(content), std::move(to), every};
}
ReplaceRequest set(std::string content, std::string to, bool every)
{
    return {ReplaceKind::Set, std::move(content), std::move(to), every};
}

TEST(Replace, EachKindOnceAndEverywhere)
{
    // An empty field and the kind's own placeholder give the first warning, one or two blanks the
    // second. Three blanks pass both checks and are judged by the kind.
    const Message empty = warning(text::replaceempty), blank = warning(text::replaceblank);
    // Both belong to the numeric range: the first when two bounds cannot be cut from the field,
    // the second when the minimum exceeds the maximum.
    const Message bounds = warning(text::replaceboundsempty), reversed = warning(text::boundsreversed);
    // The field is checked first, then an empty record returns without a box, and only then are
    // the bounds read. Line breaks go even when nothing matches, while the blanks stay as they
    // were. Replacing once without a match shows no box, but replacing all shows one regardless. A
    // range is cut at single blanks, so "3  5" has an empty second piece and fails, while a third
    // piece is ignored. All values are read as numbers, even those after the one replaced: "3
    // abc" fails although 3 already matched. With a set, the first match in record order is taken.
    const std::vector<ReplaceRow> rows = {
        // One value: whole values only, the blanks as they were, line breaks gone.
        {"one_once", "15  5  25  ", one("5", "X", false), once("15  X  25  ")},
        {"one_all", "5  5  5  ", one("5", "X", true), all("X  X  X  ")},
        {"one_all_single_blanks", "5 5 5", one("5", "X", true), all("X X X")},
        {"one_at_the_end_without_separator", "1  5", one("5", "X", false), once("1  X")},
        {"one_alone", "5", one("5", "X", true), all("X")},
        {"one_across_lines", "1  2  3  \r\n4  5  6  ", one("4", "X", false), once("1  2  3  X  5  6  ")},
        {"one_no_match_once", "1  2  3  \r\n", one("7", "X", false), silent("1  2  3  ")},
        {"one_no_match_all", "1  2  3  \r\n", one("7", "X", true), all("1  2  3  ")},
        {"one_empty_replacement", "1  2  3  ", one("2", "", false), once("1    3  ")},
        {"one_not_part_of_a_value", "15  5.5  5.0  05  ", one("5", "X", true), all("15  5.5  5.0  05  ")},
        {"one_value_joined_across_a_break", "5\r\n5  5  ", one("5", "X", true), all("55  X  ")},
        {"one_leading_blank_kept", " 5   5", one("5", "X", true), all(" X   X")},
        {"one_content_with_a_blank", "5  3  5 3  ", one("5 3", "X", true), all("5  3  5 3  ")},
        {"one_three_blanks", "1  ", one("   ", "X", true), all("1  ")},
        {"one_pattern_taken_literally", ".*  a  ", one(".*", "X", true), all("X  a  ")},
        {"one_markup", "<b>x</b>  ", one("<b>x</b>", "y", false), once("y  ")},
        {"one_replacement_with_blanks", "1  2  ", one("1", "a b", false), once("a b  2  ")},
        {"one_empty_record", "", one("5", "X", true), silent("")},
        {"one_empty_content", "1  ", one("", "X", true), empty},
        {"one_placeholder", "1  ", one(placeholder(ReplaceKind::One), "X", true), empty},
        {"one_blank", "1  ", one(" ", "X", true), blank},
        {"one_two_blanks", "1  ", one("  ", "X", true), blank},
        {"one_checked_before_the_record", "", one("", "X", true), empty},

        // A numeric range: every value read as a number.
        {"range_once", "1  4  6  5  ", range("3 5", "X", false), once("1  X  6  5  ")},
        {"range_all", "1  4  6  5  ", range("3 5", "X", true), all("1  X  6  X  ")},
        {"range_equal_bounds", "5  5.0  05  6  ", range("5 5", "X", true), all("X  X  X  6  ")},
        {"range_blanks_of_any_length", " 4   7  \r\n", range("3 5", "X", true), all("X  7  ")},
        {"range_no_match_once", "1  ", range("3 5", "X", false), silent("1  ")},
        {"range_more_pieces_ignored", "4  ", range("3 5 abc", "X", true), all("X  ")},
        {"range_reversed", "1  ", range("9 3", "X", true), reversed},
        {"range_five_three", "1  ", range("5 3", "X", true), reversed},
        {"range_one_piece", "1  ", range("3", "X", true), bounds},
        {"range_word", "1  ", range("abc", "X", true), bounds},
        {"range_pattern", "1  ", range(".*", "X", true), bounds},
        {"range_three_blanks", "1  ", range("   ", "X", true), bounds},
        {"range_two_blanks_between", "1  ", range("3  5", "X", true), bounds},
        {"range_leading_blank", "1  ", range(" 3 5", "X", true), bounds},
        {"range_bounds_not_read_for_an_empty_record", "", range("9 3", "X", true), silent("")},
        {"range_bound_not_a_number", "1  ", range("a 5", "X", true), notfloat("a")},
        {"range_bound_overflows", "1  ", range("1 1e400", "X", true), overflow},
        {"range_value_not_a_number", "3  abc  ", range("1 5", "X", false), notfloat("abc")},
        {"range_first_bad_value_named", "x  y  ", range("1 5", "X", true), notfloat("x")},
        {"range_nan", "nan  ", range("0 9", "X", true), notfloat("nan")},
        {"range_hexadecimal", "0x10  ", range("0 99", "X", true), notfloat("0x10")},
        {"range_dollar", "$F  ", range("0 99", "X", true), notfloat("$F")},
        {"range_value_overflows", "1e400  ", range("0 9", "X", true), overflow},
        {"range_full_width_digit", "１  ", range("0 9", "X", true), notfloat("１")},
        {"range_empty_content", "1  ", range("", "X", true), empty},
        {"range_placeholder", "1  ", range(placeholder(ReplaceKind::Range), "X", true), empty},
        {"range_other_kinds_placeholder_is_text", "1  ", range(placeholder(ReplaceKind::One), "X", true), bounds},

        // A set: values equal to one of its words.
        {"set_all", "1  2  3  4  24  ", set("2 4", "0", true), all("1  0  3  0  24  ")},
        {"set_once", "1  3  5  ", set("5 3", "X", false), once("1  X  5  ")},
        {"set_words_of_any_spacing", "1  2  4  ", set(" 2    4 ", "0", true), all("1  0  0  ")},
        {"set_whole_words", "abc  abcd  bc  ", set("abc", "X", true), all("X  abcd  bc  ")},
        {"set_pattern_taken_literally", ".*  a  ", set(".*", "X", true), all("X  a  ")},
        {"set_three_blanks", "1  ", set("   ", "X", true), all("1  ")},
        {"set_word_with_a_line_break", "2  ", set("2\r 4", "X", true), all("2  ")},
        {"set_words_with_tab", "a\tb  a  ", set("a\tb", "X", true), all("X  a  ")},
        {"set_blank", "1  ", set(" ", "X", true), blank},
        {"set_placeholder", "1  ", set(placeholder(ReplaceKind::Set), "X", true), empty},
    };
    for (const auto& r : rows)
        EXPECT_EQ(outcome([&] { return replacevalues(r.record, r.request); }), r.result) << r.name;
}

TEST(Replace, ARecordBeyondTheLimitIsRefused)
{
    // The number in the warning is the limit given in the request, the fifth member of the rows
    // below.
    const Message refused = warning(fill(text::replacetoolarge, "20"));
    const struct {
        const char* name;
        std::string record;
        ReplaceRequest request;
        Got result;
    } rows[] = {
        {"one_fits", "1  2  ", {ReplaceKind::One, "2", "123456789012345", true, 20}, all("1  123456789012345  ")},
        {"one_too_long", "1  2  ", {ReplaceKind::One, "2", "1234567890123456789", true, 20}, refused},
        {"set_fits", "1  2  ", {ReplaceKind::Set, "2", "12345678901234", true, 20}, all("1  12345678901234  ")},
        {"set_too_long", "1  2  ", {ReplaceKind::Set, "2", "1234567890123456", true, 20}, refused},
        {"range_too_long", "1  2  ", {ReplaceKind::Range, "1 2", "1234567890", true, 20}, refused},
    };
    // The set row with 16 digits reaches 21 and is refused. In the range row both values turn into
    // 10 digits plus 2 blanks, so the result would be 24 long.
    for (const auto& r : rows)
        EXPECT_EQ(outcome([&] { return replacevalues(r.record, r.request); }), r.result) << r.name;
}

struct FilterRow {
    const char* name;
    std::string record;
    FilterRequest request;
    Got result;
};

// The last member decides the side: true keeps the matching values.
FilterRequest keep(Condition c, std::string text)
{
    return {c, std::move(text), true};
}
// With false the matching values are removed and the others stay.
FilterRequest drop(Condition c, std::string text)
{
    return {c, std::move(text), false};
}

TEST(Filter, SevenConditionsKeptOrRemoved)
{
    using C = Condition;
    // As with replacing, these two checks come before the record is looked at.
    const Message empty = warning(text::filterempty), blank = warning(text::filterblank);
    const Message bounds = warning(text::filterboundsempty), reversed = warning(text::boundsreversed);
    // The values are deliberately out of order, and 4 and 5 serve as bounds in the rows, so strict
    // and inclusive comparisons give different results.
    const std::string r1 = "1  4  6  5  ";
    // Equal and Listed compare texts, so 5 does not match 5.0 and no value can fail to convert.
    // The other conditions compare numbers, so -0 counts as equal to 0. An empty record returns
    // before the bounds are read, and the bounds are read before the values, so a bad bound is the
    // one reported. A single bound is taken whole: " 5" is accepted but "5 3" is no number. Unlike
    // replacing, the result is written afresh, with two blanks after each value.
    const std::vector<FilterRow> rows = {
        {"between_keep", r1, keep(C::Between, "3 5"), std::string("4  5  ")},
        {"between_remove", r1, drop(C::Between, "3 5"), std::string("1  6  ")},
        {"equal_keep", "5  15  5.0  ", keep(C::Equal, "5"), std::string("5  ")},
        {"equal_remove", "5  15  5.0  ", drop(C::Equal, "5"), std::string("15  5.0  ")},
        {"greater_keep", r1, keep(C::Greater, "4"), std::string("6  5  ")},
        {"greater_remove", r1, drop(C::Greater, "4"), std::string("1  4  ")},
        {"less_keep", r1, keep(C::Less, "5"), std::string("1  4  ")},
        {"less_remove", r1, drop(C::Less, "5"), std::string("6  5  ")},
        {"greater_or_equal_keep", r1, keep(C::GreaterOrEqual, "5"), std::string("6  5  ")},
        {"greater_or_equal_remove", r1, drop(C::GreaterOrEqual, "5"), std::string("1  4  ")},
        {"less_or_equal_keep", r1, keep(C::LessOrEqual, "4"), std::string("1  4  ")},
        {"less_or_equal_remove", r1, drop(C::LessOrEqual, "4"), std::string("6  5  ")},
        {"listed_keep", r1, keep(C::Listed, "1 6"), std::string("1  6  ")},
        {"listed_remove", r1, drop(C::Listed, "1 6"), std::string("4  5  ")},
        {"two_lines_become_one", "1  2  \r\n3  4  ", keep(C::Greater, "1"), std::string("2  3  4  ")},
        {"nothing_stays", r1, keep(C::Greater, "9"), std::string("")},
        {"blanks_of_any_length", " 1   2     3", keep(C::Between, "1 2"), std::string("1  2  ")},
        {"negative_zero_equals_zero", "-0  0  1  ", keep(C::LessOrEqual, "0"), std::string("-0  0  ")},
        {"bound_with_leading_blank", "4  6  ", keep(C::Greater, " 5"), std::string("6  ")},
        {"equal_compares_text", "abc  1  ", keep(C::Equal, "abc"), std::string("abc  ")},
        {"equal_with_tab", "a\tb  c  ", keep(C::Equal, "a\tb"), std::string("a\tb  ")},
        {"equal_three_blanks", "1  ", keep(C::Equal, "   "), std::string("")},
        {"equal_five_three", "5  3  ", drop(C::Equal, "5 3"), std::string("5  3  ")},
        {"listed_whole_words", "3  35  53  ", keep(C::Listed, "5 3"), std::string("3  ")},
        {"listed_pattern_taken_literally", "1  .*  ", keep(C::Listed, ".*"), std::string(".*  ")},
        {"listed_three_blanks", "1  ", keep(C::Listed, "   "), std::string("")},
        {"listed_words_never_fail", "a  1  ", drop(C::Listed, "abc"), std::string("a  1  ")},
        {"empty_record", "", keep(C::Between, "5 3"), std::string("")},

        {"empty_condition", r1, keep(C::Between, ""), empty},
        {"placeholder", r1, keep(C::Greater, placeholder(C::Greater)), empty},
        {"placeholder_of_listed", r1, keep(C::Listed, placeholder(C::Listed)), empty},
        {"one_blank", r1, keep(C::Equal, " "), blank},
        {"two_blanks", r1, keep(C::Listed, "  "), blank},
        {"checked_before_the_record", "", keep(C::Equal, " "), blank},
        {"between_reversed", r1, keep(C::Between, "5 3"), reversed},
        {"between_one_piece", r1, keep(C::Between, "5"), bounds},
        {"between_three_blanks", r1, keep(C::Between, "   "), bounds},
        {"between_word", r1, keep(C::Between, "abc"), bounds},
        {"between_bound_not_a_number", r1, keep(C::Between, "1 x"), notfloat("x")},
        {"greater_three_blanks", r1, keep(C::Greater, "   "), notfloat("   ")},
        {"greater_two_numbers", r1, keep(C::Greater, "5 3"), notfloat("5 3")},
        {"greater_word", r1, keep(C::Greater, "abc"), notfloat("abc")},
        {"less_pattern", r1, keep(C::Less, ".*"), notfloat(".*")},
        {"less_hexadecimal", r1, keep(C::Less, "0x10"), notfloat("0x10")},
        {"bound_read_before_the_values", "x  ", keep(C::Greater, "y"), notfloat("y")},
        {"value_not_a_number", "1  abc  ", keep(C::Less, "5"), notfloat("abc")},
        {"value_nan", "1  nan  ", drop(C::Less, "5"), notfloat("nan")},
        {"value_overflows", "1e400  ", keep(C::Greater, "1"), overflow},
        {"value_full_width", "１  ", keep(C::Greater, "0"), notfloat("１")},
        {"value_dollar", "$F  ", keep(C::Between, "0 99"), notfloat("$F")},
    };
    for (const auto& r : rows)
        EXPECT_EQ(outcome([&] { return filtervalues(r.record, r.request); }), r.result) << r.name;
}

TEST(Filter, FilterAndFilterOutSplitTheValues)
{
    // Seven values with 7 in it twice, so an operation that dropped duplicates would spoil the sum
    // checked below.
    const std::string record = "7  -3  2.5  10  7  0  -0.5  ";
    // The loop relies on the conditions being numbered from 0 to 6.
    for (int c = 0; c < 7; ++c) {
        const auto condition = static_cast<Condition>(c);
        // Each text is valid for its condition and matches some of the values but not all, which
        // the last two checks need.
        const std::string text = condition == Condition::Between  ? "0 7"
                                 : condition == Condition::Listed ? "7 0"
                                                                  : "2.5";
        // If a warning came back instead of a text, std::get would throw and the test would fail
        // here.
        const std::string kept = std::get<std::string>(filtervalues(record, keep(condition, text)));
        const std::string removed = std::get<std::string>(filtervalues(record, drop(condition, text)));
        // Keeping and removing with the same condition must share out all seven values, with none
        // lost and none in both results.
        EXPECT_EQ(recordvalues(kept).size() + recordvalues(removed).size(), 7u) << c;
        EXPECT_FALSE(kept.empty()) << c;
        EXPECT_FALSE(removed.empty()) << c;
    }
}

struct SortRow {
    const char* name;
    std::string record;
    // The kind selects between comparing 32-bit integers and comparing by the collator.
    SortKind kind;
    bool descending;
    // Sorting by number can fail on an item, so the expected result may also be a failure.
    Got result;
};

TEST(Sort, ByNumberAndByCharacters)
{
    constexpr auto N = SortKind::Number;
    constexpr auto C = SortKind::Characters;
    // Items keep their own writing: $F and 0x10 are sorted as 15 and 16 but written back
    // unchanged. Equal items stay in record order, and descending is the exact reverse of that, so
    // 05, 5 and +5 come out as +5, 5, 05. The first bad item in record order is reported whatever
    // the direction, and a single item is not converted at all. A lone CR joins its neighbours, so
    // "1\r2" is 12, whereas a lone LF separates them here.
    const std::vector<SortRow> rows = {
        {"number_ascending", "3  10  2  ", N, false, std::string("2  3  10  ")},
        {"number_descending", "3  10  2  ", N, true, std::string("10  3  2  ")},
        {"characters_digit_order", "3  10  2  ", C, false, std::string("10  2  3  ")},
        // An item of exactly eight bytes before the longer items it begins.
        {"characters_eight_byte_prefix", "123456789  12345678  1234567  ", C, false,
         std::string("1234567  12345678  123456789  ")},
        {"characters_eight_byte_prefix_descending", "12345678  123456780  ", C, true,
         std::string("123456780  12345678  ")},
        {"negative_numbers", "-5  3  -12  ", N, false, std::string("-12  -5  3  ")},
        {"extremes", "2147483647  -2147483648  0  ", N, false, std::string("-2147483648  0  2147483647  ")},
        {"lines_become_one_number", "1  2  \r\n3  ", N, false, std::string("1  2  3  ")},
        {"lines_become_one_characters", "1  2  \r\n3  ", C, false, std::string("1  2  3  ")},
        {"case_ignored", "b  A  c  ", C, false, std::string("A  b  c  ")},
        {"decimal_fails", "1.5  2  ", N, false, notinteger("1.5")},
        {"single_item_never_compared", "1.5  ", N, false, std::string("1.5  ")},
        {"tuples_by_characters", "(1,2)  (0,5)  ", C, false, std::string("(0,5)  (1,2)  ")},
        {"tuples_by_number_fail", "(1,2)  (0,5)  ", N, false, notinteger("(1,2)")},
        {"three_blanks_number", "1   2  ", N, false, std::string("1  2  ")},
        {"three_blanks_characters", "1   2  ", C, false, std::string("1  2  ")},
        {"first_rejected_item_in_record_order", "5  x  1  y  ", N, true, notinteger("x")},
        {"beyond_32_bits", "1  2147483648  ", N, false, notinteger("2147483648")},
        {"full_width_digit", "1  １  ", N, false, notinteger("１")},
        {"hexadecimal_items", "$F  0x10  1  ", N, false, std::string("1  $F  0x10  ")},
        {"equal_numbers_keep_record_order", "05  5  +5  4  ", N, false, std::string("4  05  5  +5  ")},
        {"descending_reverses_the_stable_order", "05  5  +5  4  ", N, true, std::string("+5  5  05  4  ")},
        {"equal_texts_keep_record_order", "a  A  b  a  ", C, false, std::string("a  A  a  b  ")},
        {"descending_characters", "a  A  b  a  ", C, true, std::string("b  a  A  a  ")},
        {"digits_chinese_latin", "b  红  10  蓝  A  9  阿  ", C, false, std::string("10  9  阿  红  蓝  A  b  ")},
        {"lone_cr_joins", "1\r2  3  ", N, false, std::string("3  12  ")},
        {"lone_lf_cuts", "2\n1", N, false, std::string("1  2  ")},
        {"value_with_tab", "b  a\tb  a  ", C, false, std::string("a  a\tb  b  ")},
        {"markup", "<b>x</b>  a  ", C, false, std::string("<b>x</b>  a  ")},
        {"only_line_breaks", "\r\n\r\n", N, false, std::string("")},
        {"empty", "", C, true, std::string("")},
    };
    // The sort returns a plain string, but outcome() visits a variant, so the result is wrapped in
    // one with a single alternative.
    for (const auto& r : rows)
        EXPECT_EQ(outcome([&] { return std::variant<std::string>(sortvalues(r.record, r.kind, r.descending)); }),
                  r.result)
            << r.name;
}

TEST(Sort, ByCharactersFollowsTheCollatorOnMixedItems)
{
    // Items whose sort keys share long beginnings, differ only in case, or
    // are equal: the order must be the collator's own, equal items in record order.
    // 70,000 items are keyed in two halves and merged.
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("zh", &status);
    // The check has to abort, because a collator that failed to open is null and is used on the
    // next line.
    ASSERT_TRUE(U_SUCCESS(status));
    // Secondary strength ignores differences of case, so "w" and "W" compare as equal and their
    // record order decides.
    ucol_setStrength(collator, UCOL_SECONDARY);
    // The stems mix scripts, case pairs, punctuation and a digit string longer than eight bytes.
    const char* stems[] = {"w", "W", "红", "(3,红)", "123456789", "ab", "AB", "a-b", "Ⅻ", "Ω"};
    for (const int count : {600, 70000}) {
        std::vector<std::string> items;
        // The factor scatters the numbers over 0 to 96, so each recurs often. The case of the x
        // and the long tail on every seventh item vary independently, which yields many items that
        // are equal or differ only late in the text.
        for (int i = 0; i < count; ++i)
            items.push_back(std::string(stems[i % 10]) + std::to_string((i * 7919) % 97) + (i % 3 ? "x" : "X")
                            + (i % 7 ? "" : "长长长长长长长长长长"));
        std::string record;
        // No item contains a blank or a line break, so each one is cut out of the record again
        // unchanged.
        for (const std::string& item : items)
            record += item + "  ";

        std::vector<std::string> expected = items;
        // The reference compares the texts directly instead of through sort keys. It has to be a
        // stable sort, since equal items are expected in record order.
        std::stable_sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
            // A fresh status for each comparison, because ICU functions do nothing when they are
            // handed an earlier error.
            UErrorCode s = U_ZERO_ERROR;
            return ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                    static_cast<int32_t>(b.size()), &s)
                   == UCOL_LESS;
        });
        std::string ascending, descending;
        for (const std::string& item : expected)
            ascending += item + "  ";
        // Walking backwards reverses equal items too, which is the rule for descending order.
        for (auto item = expected.rbegin(); item != expected.rend(); ++item)
            descending += *item + "  ";
        EXPECT_EQ(sortvalues(record, SortKind::Characters, false), ascending) << count << " items";
        EXPECT_EQ(sortvalues(record, SortKind::Characters, true), descending) << count << " items";
    }
    ucol_close(collator);
}

TEST(Sort, NumberTextsByCharactersFollowTheCollator)
{
    // Texts of digits, "-", "." and "E" are ordered by their bytes: the order
    // must still be the collator's.
    const std::string alphabet = "-.0123456789E";
    std::vector<std::string> items;
    // A fixed starting state gives the same 3000 items on every run, so a failure can be repeated.
    std::uint32_t state = 7;
    for (int i = 0; i < 3000; ++i) {
        std::string item;
        // The unsigned arithmetic wraps at 2^32, which is the modulus of this generator.
        state = state * 1103515245u + 12345u;
        // The upper bits are used because the low bits of such a generator repeat after short
        // cycles. The length is between 1 and 12.
        const std::size_t length = 1 + (state >> 16) % 12;
        for (std::size_t k = 0; k < length; ++k) {
            state = state * 1103515245u + 12345u;
            // Characters are picked freely, so many items are not valid numbers. That does no
            // harm, since sorting by characters does not read them as numbers.
            item += alphabet[(state >> 16) % alphabet.size()];
        }
        items.push_back(item);
    }
    // The record has to be built before the items are sorted in place below, otherwise it would
    // hold them already ordered.
    std::string record;
    for (const std::string& item : items)
        record += item + "  ";

    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("zh", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    ucol_setStrength(collator, UCOL_SECONDARY);
    // The same reference as in the test above: direct comparison at secondary strength, with equal
    // items left in their order.
    std::stable_sort(items.begin(), items.end(), [&](const std::string& a, const std::string& b) {
        UErrorCode s = U_ZERO_ERROR;
        return ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                static_cast<int32_t>(b.size()), &s)
               == UCOL_LESS;
    });
    ucol_close(collator);
    std::string descending;
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        descending += *item + "  ";
    // A descending result that equals the full reverse also fixes the ascending order.
    EXPECT_EQ(sortvalues(record, SortKind::Characters, true), descending);
}

// Values read as numbers: whole numbers of up to 15 digits are read directly,
// and must come out as parsenumber reads them.
TEST(ReadNumber, AsParsenumberReadsIt)
{
    // The list straddles the limit of 15 digits. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, so it must round just as parsenumber rounds it. The rest are signs, fractions,
    // exponents and malformed texts that need the general reading.
    const char* texts[] = {"0",
                           "-0",
                           "7",
                           "007",
                           "-12",
                           "123456789012345",
                           "-999999999999999",
                           "1234567890123456",
                           "9007199254740993",
                           "+5",
                           "1.5",
                           "-.5",
                           "1E3",
                           "1e400",
                           "-",
                           "",
                           "5-",
                           "--5",
                           "0x10",
                           "１",
                           "nan",
                           " 5"};
    // The parser is a parameter so that both functions pass through the same code. The explicit
    // return type lets a number and a failure leave the lambda as one variant.
    const auto read = [](auto parse, std::string_view text) -> std::variant<double, Thrown> {
        try {
            return parse(text);
        } catch (const Failure& failure) {
            return Thrown{failure.what()};
        }
    };
    for (const char* text : texts) {
        const auto expected = read(parsenumber, text);
        const auto got = read(recordops::readnumber, text);
        // Both must succeed or both fail. The check aborts because std::get below would throw on
        // the wrong alternative.
        ASSERT_EQ(got.index(), expected.index()) << text;
        if (const double* number = std::get_if<double>(&expected)) {
            EXPECT_EQ(std::get<double>(got), *number) << text;
            // Since -0.0 == 0.0 holds, the comparison above cannot see a lost sign. This one makes
            // "-0" keep it.
            EXPECT_EQ(std::signbit(std::get<double>(got)), std::signbit(*number)) << text;
        } else {
            // A failure must carry the same text, so the user reads the same message whichever way
            // the value was read.
            EXPECT_EQ(std::get<Thrown>(got), std::get<Thrown>(expected)) << text;
        }
    }
}

TEST(Sort, ByNumberMatchesTheIntegersInStableOrder)
{
    std::string record;
    std::vector<std::pair<long, int>> expected;
    for (int i = 0; i < 5000; ++i) {
        // The remainder gives values from -2000 to 2000. With 5000 items for 4001 possible values,
        // duplicates are certain.
        const long v = ((i * 2654435761L) % 4001) - 2000;
        // Items i and i + 4001 share a number, and because 4001 leaves 1 when divided by 4, at
        // most one of them gets the plus sign. Equal numbers can therefore differ in their text
        // and reveal a wrong order. A line break after every fiftieth item must not matter.
        record += (i % 4 == 0 && v >= 0 ? "+" : "") + std::to_string(v) + (i % 50 == 49 ? "  \r\n" : "  ");
        // The position is stored with the value so that the expected order can be traced back to
        // the original texts.
        expected.emplace_back(v, i);
    }
    // Only the number is compared; the stable sort keeps equal ones by position.
    std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.first < b.first; });
    const std::vector<std::string> sorted = recordvalues(sortvalues(record, SortKind::Number, false));
    ASSERT_EQ(sorted.size(), expected.size());
    const std::vector<std::string> original = recordvalues(record);
    // The texts are compared, not the numbers, so equal numbers in the wrong order are noticed
    // wherever their writing differs.
    for (std::size_t k = 0; k < sorted.size(); ++k)
        ASSERT_EQ(sorted[k], original[static_cast<std::size_t>(expected[k].second)]) << k;
}

// A million values give the same result in one line as in 10,000 lines.
TEST(Large, AMillionValuesInOneLineAndInTenThousandLines)
{
    std::string oneline, lines;
    // Each value takes at most 6 digits and 2 blanks, so 9 million characters hold them all
    // without reallocation.
    oneline.reserve(9'000'000);
    lines.reserve(9'100'000);
    for (int i = 0; i < 1'000'000; ++i) {
        // 7919 shares no factor with 500,000, so each number from 0 to 499,999 occurs exactly
        // twice.
        const std::string value = std::to_string((i * 7919L) % 500'000) + "  ";
        oneline += value;
        lines += value;
        // The breaks follow complete separators, so no values join and both records hold the same
        // ones.
        if (i % 100 == 99)
            lines += "\r\n";
    }
    // The two plain text operations convert to Got directly; those that can also return a message
    // or fail go through outcome().
    const std::function<Got(const std::string&)> operations[] = {
        [](const std::string& r) { return Got(removerepeats(r)); },
        [](const std::string& r) { return outcome([&] { return breaklines(r, "1000"); }); },
        [](const std::string& r) { return outcome([&] { return replacevalues(r, range("1000 2000", "X", true)); }); },
        [](const std::string& r) { return outcome([&] { return replacevalues(r, one("7919", "X", true)); }); },
        [](const std::string& r) {
            return outcome([&] { return filtervalues(r, keep(Condition::GreaterOrEqual, "250000")); });
        },
        [](const std::string& r) { return Got(sortvalues(r, SortKind::Number, false)); },
        [](const std::string& r) { return Got(sortvalues(r, SortKind::Characters, true)); },
    };
    for (std::size_t k = 0; k < std::size(operations); ++k) {
        const Got a = operations[k](oneline);
        // EXPECT_TRUE is used because EXPECT_EQ would print both texts, megabytes long, on a
        // mismatch.
        EXPECT_TRUE(a == operations[k](lines)) << k;
        // Without this, two equal warnings or failures would pass as agreement.
        EXPECT_FALSE(std::holds_alternative<Message>(a) || std::holds_alternative<Thrown>(a)) << k;
    }
    EXPECT_EQ(recordvalues(removerepeats(lines)).size(), 500'000u);
    const std::string sorted = sortvalues(lines, SortKind::Number, false);
    // Every number occurs twice, so the sorted text starts with pairs, and the first two pairs
    // fill 12 characters.
    EXPECT_EQ(sorted.substr(0, 12), "0  0  1  1  ");
    EXPECT_TRUE(sorted.ends_with("  499999  499999  "));
    // The 10,000 breaks give 10,001 lines, because the record ends with one.
    EXPECT_EQ(statistics(lines)->text, "随机数数量：1000000\r随机数行数：10001\r");
}

TEST(RecordOpChoices, EachReplaceRowNamesItsKind)
{
    // The captions and placeholders are written out rather than taken from the program, so a
    // changed wording or order shows up here.
    const struct {
        const char* caption;
        const char* placeholder;
        ChoiceKeys keys;
        ReplaceKind kind;
    } rows[] = {
        {"指定随机数", "在这里输入要替换的随机数", ChoiceKeys::Value, ReplaceKind::One},
        {"指定范围内的随机数", "在这里输入要替换随机数的范围，最小值和最大值用空格隔开", ChoiceKeys::Bounds,
         ReplaceKind::Range},
        {"列举范围内的随机数", "在这里输入要替换随机数的列举集合，各随机数之间用空格隔开", ChoiceKeys::Words,
         ReplaceKind::Set},
    };
    // Equal sizes are asserted first, since the loop indexes both tables with the same number.
    ASSERT_EQ(replacechoices.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(replacechoices[i].caption, rows[i].caption) << i;
        EXPECT_EQ(replacechoices[i].placeholder, rows[i].placeholder) << i;
        EXPECT_EQ(replacechoices[i].keys, rows[i].keys) << i;
        EXPECT_EQ(replacechoices[i].kind, rows[i].kind) << i;
        // The lookup from kind to row must be the inverse of the table; otherwise a remembered
        // kind would select another row.
        EXPECT_EQ(replacerow(rows[i].kind), i) << i;
    }
}

TEST(RecordOpChoices, EachFilterRowNamesItsCondition)
{
    const struct {
        const char* caption;
        const char* placeholder;
        // The two-bound range, the word list and the equality test each have their own key set,
        // while the four comparisons share one.
        ChoiceKeys keys;
        Condition condition;
    } rows[] = {
        {"介于", "在这里输入筛选随机数的范围，最小值与最大值之间用空格隔开", ChoiceKeys::Bounds, Condition::Between},
        {"等于", "在这里输入要筛选随机数的数值", ChoiceKeys::Value, Condition::Equal},
        {"大于", "在这里输入大于筛选随机数的数", ChoiceKeys::Whole, Condition::Greater},
        {"小于", "在这里输入小于筛选随机数的数", ChoiceKeys::Whole, Condition::Less},
        {"大于或等于", "在这里输入大于或等于筛选随机数的数", ChoiceKeys::Whole, Condition::GreaterOrEqual},
        {"小于或等于", "在这里输入小于或等于筛选随机数的数", ChoiceKeys::Whole, Condition::LessOrEqual},
        {"列举", "在这里输入筛选随机数的列举集合，各随机数之间用空格隔开", ChoiceKeys::Words, Condition::Listed},
    };
    ASSERT_EQ(filterchoices.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(filterchoices[i].caption, rows[i].caption) << i;
        EXPECT_EQ(filterchoices[i].placeholder, rows[i].placeholder) << i;
        EXPECT_EQ(filterchoices[i].keys, rows[i].keys) << i;
        EXPECT_EQ(filterchoices[i].condition, rows[i].condition) << i;
        // As for the replace kinds, going from condition to row and back must end at the same
        // place.
        EXPECT_EQ(filterrow(rows[i].condition), i) << i;
    }
}

// The placeholder of each row counts as an empty field for its own operation.
TEST(RecordOpChoices, EachRowsPlaceholderIsAnEmptyField)
{
    for (const ReplaceChoice& choice : replacechoices) {
        // The last members are left at their defaults, which do not matter here because the field
        // check comes first.
        const ReplaceRequest request{choice.kind, std::string(choice.placeholder), "x"};
        using Outcome = std::variant<Replaced, Message>;
        // The expected value must have the same variant type as the function returns, or the two
        // could not be compared. The record has values, so only the placeholder can cause the
        // warning.
        EXPECT_EQ(replacevalues("1 2 ", request), Outcome(warning(text::replaceempty))) << choice.caption;
    }
    for (const FilterChoice& choice : filterchoices) {
        // The placeholder comes from the table of choices, so this fails if that table and the
        // check inside the filter stop agreeing.
        const FilterRequest request{choice.condition, std::string(choice.placeholder)};
        EXPECT_EQ(filtervalues("1 2 ", request), RecordOutcome(warning(text::filterempty))) << choice.caption;
    }
}

} // namespace
