// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "configtext.h"
#include "errors.h"
#include "texts.h"

using namespace tavelko;

namespace {

// The expected refusals in this file differ only in their text, so the caption, icon and button
// are set once here.
Message warn(const char* text)
{
    return {"警告", text, Icon::Warning, Buttons::Ok};
}

// Parameters as one line of text, so that a failed comparison shows what differs.
std::string describe(const RangeParameters& p)
{
    // An empty field leaves nothing between two bars, so parameters with no values and no ticks
    // print as "range[||||-|-]". The two ticks always print something, either a word or "-".
    const RangeRequest& r = p.request;
    return "range[" + r.minimum + "|" + r.maximum + "|" + r.precision + "|" + r.count + "|"
           + (r.repeat ? "repeat" : "-") + "|" + (p.linemode ? "line" : "-") + "]";
}

std::string describe(const EnumParameters& p)
{
    return "enum[" + p.request.set + "|" + p.request.count + "|" + (p.request.repeat ? "repeat" : "-") + "|"
           + (p.linemode ? "line" : "-") + "]";
}

std::string describe(const DimParameters& p)
{
    // Rows are printed without the ordinal and the braces that the configuration text has, so an
    // empty row is "<**>". This keeps the printed form distinct from the text being read.
    std::string out = "dim[" + p.dimensions + "|";
    for (const DimensionRow& row : p.request.rows)
        out += "<" + row.type + "*" + row.parameter + "*" + row.repeat + ">";
    return out + "|" + p.request.count + "|" + (p.linemode ? "line" : "-") + "]";
}

std::string describe(const Message& m)
{
    // The icon and buttons are not printed, so comparisons made through describe() check only the
    // caption and the text.
    return "message[" + m.caption + "|" + m.text + "]";
}

std::string describe(const Applying& a)
{
    if (std::holds_alternative<std::monostate>(a))
        return "nothing";
    // std::visit instantiates the lambda for each alternative, std::monostate included, and needs
    // one return type throughout. The first branch therefore yields a std::string, although the
    // check above has already dealt with that alternative.
    return std::visit(
        [](const auto& x) {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::monostate>)
                return std::string("nothing");
            else
                return describe(x);
        },
        a);
}

// What a dimension text reads as, or the conversion error it raises.
std::string readdim(std::string_view text)
{
    // Three outcomes are folded into one string: parameters as "dim[...", a refusal as
    // "message[..." and an exception as "error:" with its text. One table can then expect any of
    // them.
    try {
        const auto read = readdimconfig(text);
        if (const auto* message = std::get_if<Message>(&read))
            return describe(*message);
        return describe(std::get<DimParameters>(read));
    } catch (const ConversionError& e) {
        return std::string("error:") + e.what();
    }
}

std::string added(const Parameters& p)
{
    // newconfigtext gives either the finished text or the message that explains the refusal.
    // Configuration texts in the tables below do not start with "message[", so the two cannot be
    // confused.
    const auto got = newconfigtext(p);
    if (const auto* message = std::get_if<Message>(&got))
        return describe(*message);
    return std::get<std::string>(got);
}

RangeParameters range(std::string minimum, std::string maximum, std::string precision, std::string count, bool repeat,
                      bool linemode)
{
    // The repeat tick belongs to the request while the line tick stands beside it, hence the inner
    // braces.
    return {{std::move(minimum), std::move(maximum), std::move(precision), std::move(count), repeat}, linemode};
}

EnumParameters enumeration(std::string set, std::string count, bool repeat, bool linemode)
{
    return {{std::move(set), std::move(count), repeat}, linemode};
}

DimParameters dim(std::string dimensions, std::vector<DimensionRow> rows, std::string count, bool linemode)
{
    // The request takes the count before the rows, the reverse of this function's argument order.
    // Keep the swap when changing either side.
    return {std::move(dimensions), {std::move(count), std::move(rows)}, linemode};
}

// `twoentries` below is row1 and row2 written out by hand: an ordinal from 1, the cells joined by
// "*", the parameter in braces, and "!" between entries. Change a row and that string must change
// with it.
const DimensionRow row1{"范围类型", "0;1;0.1", "允许"};
const DimensionRow row2{"列举类型", "3 5 7", "不允许"};
const std::string twoentries = "<1*范围类型*{0;1;0.1}*允许>!<2*列举类型*{3 5 7}*不允许>";

// ---------------------------------------------------------------------------
// Window parameters -> text -> parameters. `applied` is what the text puts back
// when it differs from the window (placeholders come back as empty fields).

struct RangeRow {
    const char* name;
    RangeParameters window;
    std::string text;
    // Left empty when the text gives back exactly what the window held; the test then falls back
    // to `window`.
    std::optional<RangeParameters> applied;
};

// A field still showing its placeholder is written as empty, so reading gives "" and not the
// placeholder. The flags group keeps its ";" even with nothing ticked. In the bracket row,
// "((1;2);*)" loses only its outermost characters, leaving "(1;2);*", which is cut at ";" into
// "(1", "2)" and "*".
const RangeRow rangerows[] = {
    {"repeat_ticked", range("1", "100", "1", "10", true, false), "(1;100;1)%(10)%(允许重复;)", {}},
    {"minimum_placeholder_both_ticked", range("在这里输入最小值", "100", "1", "10", true, true),
     "(;100;1)%(10)%(允许重复;换行记录)", range("", "100", "1", "10", true, true)},
    {"all_placeholders", range("在这里输入最小值", "在这里输入最大值", "请输入精确度", "请输入随机数数量", true, false),
     "(;;)%()%(允许重复;)", range("", "", "", "", true, false)},
    {"nothing_ticked", range("-5", "5", "0.5", "3", false, false), "(-5;5;0.5)%(3)%(;)", {}},
    {"line_only", range("0", "1", "0.01", "7", false, true), "(0;1;0.01)%(7)%(;换行记录)", {}},
    {"brackets_and_stars_go_in_unchanged",
     range("(1", "2)", "*", "!{}<>", true, true),
     "((1;2);*)%(!{}<>)%(允许重复;换行记录)",
     {}},
    {"typed_empty_fields", range("", "", "", "", false, false), "(;;)%()%(;)", {}},
};

TEST(ConfigText, RangeBothWays)
{
    // Each row is checked three ways: written directly, written through the adding path, which may
    // refuse it, and read back. The first two must agree for values that read back unchanged.
    for (const RangeRow& row : rangerows) {
        EXPECT_EQ(configtext(row.window), row.text) << row.name;
        EXPECT_EQ(added(row.window), row.text) << row.name;
        EXPECT_EQ(describe(readrangeconfig(row.text)), describe(row.applied.value_or(row.window))) << row.name;
    }
}

struct EnumRow {
    const char* name;
    EnumParameters window;
    std::string text;
    std::optional<EnumParameters> applied;
};

// The set is one undivided group, so a ";" in it is kept, although the same character separates
// the pieces of a range. Flag words inside the set do not tick anything, because ticks are looked
// for only in the third group.
const EnumRow enumrows[] = {
    {"line_ticked", enumeration("2 4 6 8", "3", false, true), "(2 4 6 8)%(3)%(;换行记录)", {}},
    {"both_ticked", enumeration("红 绿 蓝", "12", true, true), "(红 绿 蓝)%(12)%(允许重复;换行记录)", {}},
    {"placeholders", enumeration("在这里输入随机数集合，各个随机数之间用空格隔开", "请输入随机数数量", true, false),
     "()%()%(允许重复;)", enumeration("", "", true, false)},
    // Only "%" cuts an enumeration group: ";", "!", "*" and brackets are plain text.
    {"set_with_other_separators",
     enumeration("a;b !c *d (e) <f>", "2", false, false),
     "(a;b !c *d (e) <f>)%(2)%(;)",
     {}},
    {"set_with_the_flag_words", enumeration("允许重复 换行记录", "1", false, false), "(允许重复 换行记录)%(1)%(;)", {}},
};

TEST(ConfigText, EnumerationBothWays)
{
    for (const EnumRow& row : enumrows) {
        EXPECT_EQ(configtext(row.window), row.text) << row.name;
        EXPECT_EQ(added(row.window), row.text) << row.name;
        // Comparing the described forms makes a failure show the fields that differ.
        EXPECT_EQ(describe(readenumconfig(row.text)), describe(row.applied.value_or(row.window))) << row.name;
    }
}

struct DimRow {
    const char* name;
    DimParameters window;
    std::string text;
    std::optional<DimParameters> applied;
};

// The fourth group holds only the line tick, so it is "()" or "(换行记录)" with no ";", because
// repetition is a cell of each row here. In the last row only the outer braces and the final ">"
// belong to the format: "{{a} ;b; (c)}" reads back as "{a} ;b; (c)", and "x>" keeps its own
// bracket.
const DimRow dimrows[] = {
    {"two_rows_line_ticked", dim("2", {row1, row2}, "5", true), "(2)%(" + twoentries + ")%(5)%(换行记录)", {}},
    {"count_placeholder", dim("2", {row1, row2}, "请输入随机数数量", false), "(2)%(" + twoentries + ")%()%()",
     dim("2", {row1, row2}, "", false)},
    // The first group counts the table's rows, whatever the count field shows.
    {"dimension_field_placeholder", dim("请输入随机数维数", {row1, row2}, "5", false),
     "(2)%(" + twoentries + ")%(5)%()", dim("2", {row1, row2}, "5", false)},
    {"dimension_field_not_yet_applied", dim("7", {row2}, "1", false), "(1)%(<1*列举类型*{3 5 7}*不允许>)%(1)%()",
     dim("1", {row2}, "1", false)},
    {"empty_cells", dim("2", {{"", "", ""}, {"", "", ""}}, "", false), "(2)%(<1**{}*>!<2**{}*>)%()%()", {}},
    {"braces_and_semicolons_in_a_row",
     dim("1", {{"列举类型", "{a} ;b; (c)", "x>"}}, "3", true),
     "(1)%(<1*列举类型*{{a} ;b; (c)}*x>>)%(3)%(换行记录)",
     {}},
};

TEST(ConfigText, MultiDimensionBothWays)
{
    // Reading goes through readdim, since a dimension text can also give a message or raise an
    // error; either would appear as a mismatch in the last comparison.
    for (const DimRow& row : dimrows) {
        EXPECT_EQ(configtext(row.window), row.text) << row.name;
        EXPECT_EQ(added(row.window), row.text) << row.name;
        EXPECT_EQ(readdim(row.text), describe(row.applied.value_or(row.window))) << row.name;
    }
}

TEST(ConfigText, TheVariantWritesTheTextOfItsMode)
{
    // Held as the variant and not as DimParameters, so the overload that has to pick the writer by
    // alternative is the one called below.
    const Parameters p = dim("2", {row1, row2}, "5", true);
    EXPECT_EQ(modeof(p), Mode::Dimension);
    EXPECT_EQ(configtext(p), "(2)%(" + twoentries + ")%(5)%(换行记录)");
    EXPECT_EQ(modeof(Parameters(range("1", "2", "1", "1", true, false))), Mode::Range);
    EXPECT_EQ(modeof(Parameters(enumeration("1", "1", true, false))), Mode::Enumeration);
}

// ---------------------------------------------------------------------------
// Adding refuses what would not read back as it was written.

TEST(ConfigText, AddingRefusesSeparatorsThatShiftThePieces)
{
    const Message refused = warn("参数中含有配置文本的分隔符，无法添加为配置！");
    // Each value contains a character that its own place in the text uses as a separator. A
    // minimum of "1;5" with maximum 9 and precision 1 would be written "(1;5;9;1)" and read back
    // as minimum 1, maximum 5, precision 9. What is refused depends on the place: a ";" is
    // accepted in an enumeration set or a dimension parameter.
    const struct {
        const char* name;
        Parameters window;
    } rows[] = {
        {"range_minimum_with_semicolon", range("1;5", "9", "1", "1", true, false)},
        {"range_precision_with_semicolon", range("1", "9", "1;", "1", true, false)},
        {"range_maximum_with_percent", range("1", "9%", "1", "1", true, false)},
        {"range_count_with_percent", range("1", "9", "1", "%", false, false)},
        {"enum_set_with_percent", enumeration("50% 60%", "2", true, false)},
        {"enum_count_with_percent", enumeration("a b", "2%", true, true)},
        {"dim_parameter_with_bang", dim("1", {{"列举类型", "a!b", "允许"}}, "1", false)},
        {"dim_parameter_with_star", dim("1", {{"列举类型", "a*b", "允许"}}, "1", false)},
        {"dim_type_with_star", dim("1", {{"范围*类型", "1;2;1", "允许"}}, "1", false)},
        {"dim_repeat_with_percent", dim("1", {{"列举类型", "a", "允%许"}}, "1", false)},
        {"dim_count_with_percent", dim("1", {row2}, "1%", false)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(added(row.window), describe(refused)) << row.name;
}

TEST(ConfigText, AddingATableOutsideTheDimensionBoundsGivesTheDimensionMessages)
{
    // The size of the table decides, so having no rows leads to the zero message.
    EXPECT_EQ(added(dim("0", {}, "1", false)), describe(warn("随机数维数不能为0！")));
    // 10001 rows are one too many, while the 10000 below are accepted, which fixes the bound from
    // both sides.
    const std::vector<DimensionRow> many(10001, row2);
    EXPECT_EQ(added(dim("10001", many, "1", false)), describe(warn("随机数维数最高不可超过10000！")));
    const std::vector<DimensionRow> most(10000, row2);
    const auto text = added(dim("10000", most, "1", false));
    // The text is too long to write out or print, so only its two ends are compared, and a failure
    // shows just 80 bytes.
    EXPECT_TRUE(text.starts_with("(10000)%(<1*列举类型*{3 5 7}*不允许>!<2*")) << text.substr(0, 80);
    EXPECT_TRUE(text.ends_with("<10000*列举类型*{3 5 7}*不允许>)%(1)%()")) << text.substr(text.size() - 80);
}

// ---------------------------------------------------------------------------
// Applying texts that were not written by a window.

TEST(ConfigText, ApplyingRangeAndEnumerationTexts)
{
    // Each text is read both as a range and as an enumeration, which shows that they differ only
    // in the first group: the range cuts it at ";" and the enumeration keeps it whole. Groups lose
    // one character at each end, whatever it is. For "1;2;3%45%" the first group becomes ";2;",
    // giving a maximum of 2 with empty neighbours, and "45" becomes an empty count. The flags
    // group is searched as it stands, so 允许重复 without brackets still ticks.
    const struct {
        const char* name;
        std::string text;
        std::string range;
        std::string enumeration;
    } rows[] = {
        {"empty_text", "", "range[||||-|-]", "enum[||-|-]"},
        {"repeat_unticked_by_an_empty_flags_group", "(1;100;1)%(10)%(;)", "range[1|100|1|10|-|-]",
         "enum[1;100;1|10|-|-]"},
        {"flag_words_anywhere_in_the_group", "(1;2;1)%(3)%(换行记录允许重复)", "range[1|2|1|3|repeat|line]",
         "enum[1;2;1|3|repeat|line]"},
        {"flag_words_only_in_the_third_group", "(允许重复;换行记录)%(允许重复)%()",
         "range[允许重复|换行记录||允许重复|-|-]", "enum[允许重复;换行记录|允许重复|-|-]"},
        {"missing_pieces_and_groups", "(1;2)", "range[1|2|||-|-]", "enum[1;2||-|-]"},
        {"pieces_beyond_the_third_ignored", "(1;2;3;4;5)%(6)%(允许重复)%(extra)", "range[1|2|3|6|repeat|-]",
         "enum[1;2;3;4;5|6|repeat|-]"},
        {"brackets_are_not_checked", "[1;2;3]%<4>%允许重复", "range[1|2|3|4|repeat|-]", "enum[1;2;3|4|repeat|-]"},
        {"groups_of_two_characters_or_fewer_are_empty", "()%x%", "range[||||-|-]", "enum[||-|-]"},
        {"group_without_brackets_loses_its_ends", "1;2;3%45%", "range[|2|||-|-]", "enum[;2;||-|-]"},
        {"percent_in_a_value_shifts_the_groups", "(50%)%(3)%(允许重复;)", "range[5||||-|-]", "enum[5||-|-]"},
        {"separators_only", "%%%;;;!!!***", "range[||||-|-]", "enum[||-|-]"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(describe(readrangeconfig(row.text)), row.range) << row.name;
        EXPECT_EQ(describe(readenumconfig(row.text)), row.enumeration) << row.name;
    }
}

TEST(ConfigText, ApplyingMultiDimensionTexts)
{
    // Both entries carry the ordinal 1 wherever they are placed. That does no harm, because an
    // entry is matched to its row by position and its number is ignored.
    const std::string enumrow = "<1*列举类型*{3 5 7}*允许>";
    const std::string rangerow = "<1*范围类型*{1;9;1}*允许>";
    std::string entries300;
    // The separator goes before each entry except the first, so there is no trailing "!" that
    // would open an empty entry 301.
    for (int i = 1; i <= 300; ++i)
        entries300 +=
            (i > 1 ? "!" : "") + std::string("<") + std::to_string(i) + "*列举类型*{" + std::to_string(i) + "}*允许>";
    std::string rows300;
    for (int i = 1; i <= 300; ++i)
        rows300 += "<列举类型*" + std::to_string(i) + "*允许>";
    // The number in the first group sets how many rows come out: missing entries become "<**>" and
    // surplus ones are dropped. It is shown again in plain decimal, so "02", " 3" and "$2" come
    // back as 2, 3 and 2.
    const struct {
        const char* name;
        std::string text;
        std::string applied;
    } table[] = {
        {"line_flag_ticks", "(1)%(" + enumrow + ")%(5)%(换行记录)", "dim[1|<列举类型*3 5 7*允许>|5|line]"},
        {"empty_fourth_group_unticks", "(1)%(" + enumrow + ")%(5)%()", "dim[1|<列举类型*3 5 7*允许>|5|-]"},
        {"missing_entries_give_empty_rows", "(3)%(" + rangerow + ")%(4)%()",
         "dim[3|<范围类型*1;9;1*允许><**><**>|4|-]"},
        {"leading_zero_in_the_count", "(02)%(" + rangerow + "!<2*列举类型*{3 5 7}*允许>)%(4)%()",
         "dim[2|<范围类型*1;9;1*允许><列举类型*3 5 7*允许>|4|-]"},
        {"leading_blank_in_the_count", "( 3)", "dim[3|<**><**><**>||-]"},
        {"hexadecimal_count", "($2)%(" + rangerow + ")", "dim[2|<范围类型*1;9;1*允许><**>||-]"},
        {"entries_beyond_the_count_ignored", "(1)%(" + rangerow + "!" + enumrow + ")%(4)%()",
         "dim[1|<范围类型*1;9;1*允许>|4|-]"},
        {"the_dimension_number_piece_is_not_read", "(1)%(<7*列举类型*{a}*不允许>)%(1)%()",
         "dim[1|<列举类型*a*不允许>|1|-]"},
        {"cells_beyond_the_fourth_ignored", "(1)%(<1*列举类型*{a}*允许*more*more>)%(1)%()",
         "dim[1|<列举类型*a*允许>|1|-]"},
        {"three_hundred_entries", "(300)%(" + entries300 + ")%(1)%()", "dim[300|" + rows300 + "|1|-]"},
        {"the_most_dimensions", "(10000)",
         "dim[10000|" +
             [] {
                 // Ten thousand empty rows are built in place, since the text gives a count and no
                 // entries.
                 std::string all;
                 for (int i = 0; i < 10000; ++i)
                     all += "<**>";
                 return all;
             }()
             + "||-]"},
    };
    for (const auto& row : table)
        EXPECT_EQ(readdim(row.text), row.applied) << row.name;
}

TEST(ConfigText, MultiDimensionCountsThatCannotBeApplied)
{
    // The count is converted first and checked against the bounds afterwards. 2147483647 converts
    // and gets the upper-limit message, while 2147483648 fails to convert and raises the error. A
    // negative count shares the zero message. The group is not cut at ";", so "1;2" fails as a
    // whole, and a blank is refused after the number although one before it is accepted.
    const struct {
        const char* name;
        std::string text;
        std::string result;
    } rows[] = {
        {"empty_text", "", "error:'' is not a valid integer value"},
        {"empty_group", "()%(<1*列举类型*{a}*允许>)%(1)%()", "error:'' is not a valid integer value"},
        {"two_pieces", "(1;2)", "error:'1;2' is not a valid integer value"},
        {"letters", "(abc)", "error:'abc' is not a valid integer value"},
        {"trailing_blank", "(3 )", "error:'3 ' is not a valid integer value"},
        {"placeholder_of_the_field", "(请输入随机数维数)%()%()%()",
         "error:'请输入随机数维数' is not a valid integer value"},
        {"beyond_32_bits", "(2147483648)", "error:'2147483648' is not a valid integer value"},
        {"zero", "(0)%(<1*列举类型*{a}*允许>)%(1)%()", describe(warn("随机数维数不能为0！"))},
        {"negative", "(-3)", describe(warn("随机数维数不能为0！"))},
        {"above_the_most", "(10001)", describe(warn("随机数维数最高不可超过10000！"))},
        {"largest_integer", "(2147483647)", describe(warn("随机数维数最高不可超过10000！"))},
    };
    for (const auto& row : rows)
        EXPECT_EQ(readdim(row.text), row.result) << row.name;
}

TEST(ConfigText, AMillionSeparatorsReadOnlyWhatTheCountAsksFor)
{
    // A million "!" make a million and one empty entries, of which the count of 2 takes the first
    // two. The count and flag groups behind them must still be found.
    const std::string bangs(1'000'000, '!');
    EXPECT_EQ(readdim("(2)%(" + bangs + ")%(9)%(换行记录)"), "dim[2|<**><**>|9|line]");
    // These separators come after the third group, so they only add empty groups that a range does
    // not use.
    const std::string percents(1'000'000, '%');
    EXPECT_EQ(describe(readrangeconfig("(1;2;3)%(4)%(允许重复)" + percents)), "range[1|2|3|4|repeat|-]");
    // Here the separators sit inside the first group, where only the first three pieces matter and
    // all three are empty.
    EXPECT_EQ(describe(readrangeconfig("(" + std::string(1'000'000, ';') + ")")), "range[||||-|-]");
}

TEST(ConfigText, ApplyingByModeName)
{
    // A valid dimension text is used for the names that must not match. If a name were matched
    // loosely, the row would give parameters instead of "nothing".
    const std::string text = "(1)%(<1*列举类型*{a}*允许>)%(1)%()";
    const struct {
        const char* name;
        std::string mode;
        std::string text;
        std::string result;
    } rows[] = {
        {"range", "范围模式", "(1;2;1)%(3)%(;)", "range[1|2|1|3|-|-]"},
        {"enumeration", "列举模式", "(a b)%(3)%(允许重复;)", "enum[a b|3|repeat|-]"},
        {"dimensions", "多维模式", text, "dim[1|<列举类型*a*允许>|1|-]"},
        {"dimension_message", "多维模式", "(10001)", describe(warn("随机数维数最高不可超过10000！"))},
        {"empty_mode_name_of_an_empty_row", "", text, "nothing"},
        {"mode_name_with_a_blank", "范围模式 ", text, "nothing"},
        {"part_of_a_mode_name", "范围", text, "nothing"},
        {"english", "Range", text, "nothing"},
        {"file_tag", "dwmode", text, "nothing"},
    };
    // The mode name has to match exactly: a trailing blank, a shortened name or an English word
    // selects no reader and leaves the window as it is.
    for (const auto& row : rows)
        EXPECT_EQ(describe(readconfig(row.mode, row.text)), row.result) << row.name;
    // Nothing is read for a mode name that names no mode, so a bad text raises nothing.
    EXPECT_EQ(describe(readconfig("其他", "(abc)")), "nothing");
    // The same text under a real mode name does raise, which shows that the name alone decides
    // whether the text is read.
    EXPECT_THROW(readconfig("多维模式", "(abc)"), ConversionError);
}

TEST(ConfigText, ModeNames)
{
    EXPECT_EQ(modename(Mode::Range), "范围模式");
    EXPECT_EQ(modename(Mode::Enumeration), "列举模式");
    EXPECT_EQ(modename(Mode::Dimension), "多维模式");
    // Going from mode to name and back over `modes` also catches two modes that share a name,
    // because one of them would come back as the other.
    for (const Mode mode : modes)
        EXPECT_EQ(modeofname(modename(mode)), mode);
    // Only the displayed names are recognised. Other strings, the empty one included, give no
    // mode, and readconfig above shows the same outcome as "nothing".
    EXPECT_EQ(modeofname("fwmode"), std::nullopt);
    EXPECT_EQ(modeofname(""), std::nullopt);
}

} // namespace
