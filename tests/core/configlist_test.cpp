// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration centre's table: adding, deleting, naming and clearing rows,
// the numbers that follow them, and the table as the store holds it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "configlist.h"

using namespace tavelko;

namespace {

// The table as the centre numbers it, "number|name|mode|text" a row, so that a
// failed comparison shows the whole table.
std::vector<std::string> shown(const ConfigList& list)
{
    // The number is made here from the position and is not part of a ConfigRow, so an expected
    // "2|..." checks only where the row stands.
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ConfigRow& row = list.row(i);
        out.push_back(std::to_string(i + 1) + "|" + row.name + "|" + row.mode + "|" + row.text);
    }
    return out;
}

// The three fixtures differ in mode and in name: a plain one, an empty one and one with a blank on
// both sides, so a change that trims or fills in names shows up. They must stay above `three`,
// which copies them during initialisation in order of definition.
const ConfigRow first{"甲", "范围模式", "(1;9;1)%(2)%(允许重复;)"};
const ConfigRow second{"", "列举模式", "(红 绿 蓝)%(3)%(;换行记录)"};
const ConfigRow third{" 丙 ", "多维模式", "(1)%(<1*范围类型*{1;6;1}*允许>)%(4)%()"};
const std::vector<ConfigRow> three = {first, second, third};

TEST(ConfigList, EachChangeLeavesTheRowsInOrderNumberedFromOne)
{
    // Each case builds a list from `before`, applies `change` and compares the result with
    // `after`. Cases that start from an empty table and address row 0 expect no effect: the blank
    // row can be pointed at but never becomes a stored row.
    const struct {
        const char* name;
        std::vector<ConfigRow> before;
        std::function<void(ConfigList&)> change;
        std::vector<std::string> after;
    } cases[] = {
        {"AddRangeToEmpty",
         {},
         [](ConfigList& l) { l.add(Mode::Range, "(1;100;1)%(10)%(;)"); },
         {"1||范围模式|(1;100;1)%(10)%(;)"}},
        {"AddEnumerationToEmpty",
         {},
         [](ConfigList& l) { l.add(Mode::Enumeration, "(a b)%(2)%()"); },
         {"1||列举模式|(a b)%(2)%()"}},
        {"AddDimensionToEmpty",
         {},
         [](ConfigList& l) { l.add(Mode::Dimension, "(0)%()%()%()"); },
         {"1||多维模式|(0)%()%()%()"}},
        {"AddAnEmptyText", {}, [](ConfigList& l) { l.add(Mode::Range, ""); }, {"1||范围模式|"}},
        {"AddToNonEmptyGoesLast",
         {first, second},
         [](ConfigList& l) { l.add(Mode::Enumeration, "(x)%(1)%(;)"); },
         {"1|甲|范围模式|(1;9;1)%(2)%(允许重复;)", "2||列举模式|(红 绿 蓝)%(3)%(;换行记录)",
          "3||列举模式|(x)%(1)%(;)"}},
        {"DeleteFirst",
         three,
         [](ConfigList& l) { l.remove(0); },
         {"1||列举模式|(红 绿 蓝)%(3)%(;换行记录)", "2| 丙 |多维模式|(1)%(<1*范围类型*{1;6;1}*允许>)%(4)%()"}},
        {"DeleteMiddle",
         three,
         [](ConfigList& l) { l.remove(1); },
         {"1|甲|范围模式|(1;9;1)%(2)%(允许重复;)", "2| 丙 |多维模式|(1)%(<1*范围类型*{1;6;1}*允许>)%(4)%()"}},
        {"DeleteLast",
         three,
         [](ConfigList& l) { l.remove(2); },
         {"1|甲|范围模式|(1;9;1)%(2)%(允许重复;)", "2||列举模式|(红 绿 蓝)%(3)%(;换行记录)"}},
        {"DeleteOnly", {first}, [](ConfigList& l) { l.remove(0); }, {}},
        {"DeleteTheBlankRowOfTheEmptyTable", {}, [](ConfigList& l) { l.remove(0); }, {}},
        {"DeletePastTheLastRow",
         {first},
         [](ConfigList& l) { l.remove(1); },
         {"1|甲|范围模式|(1;9;1)%(2)%(允许重复;)"}},
        {"DeleteTwiceFromTheFront",
         three,
         [](ConfigList& l) {
             // The first removal moves the remaining rows up, so the same index then means the
             // former second row. Starting from three rows, only the third one, 丙, is left and it
             // becomes number 1.
             l.remove(0);
             l.remove(0);
         },
         {"1| 丙 |多维模式|(1)%(<1*范围类型*{1;6;1}*允许>)%(4)%()"}},
        {"AddAfterDeleteTakesTheNextNumber",
         three,
         [](ConfigList& l) {
             // Two rows are left after the removal, so the added one becomes number 3. Numbers are
             // not reserved for deleted rows.
             l.remove(0);
             l.add(Mode::Range, "(;;)%()%(允许重复;)");
         },
         {"1||列举模式|(红 绿 蓝)%(3)%(;换行记录)", "2| 丙 |多维模式|(1)%(<1*范围类型*{1;6;1}*允许>)%(4)%()",
          "3||范围模式|(;;)%()%(允许重复;)"}},
        {"Rename",
         three,
         [](ConfigList& l) { l.rename(1, "乙"); },
         {"1|甲|范围模式|(1;9;1)%(2)%(允许重复;)", "2|乙|列举模式|(红 绿 蓝)%(3)%(;换行记录)",
          "3| 丙 |多维模式|(1)%(<1*范围类型*{1;6;1}*允许>)%(4)%()"}},
        {"RenameKeepsBlanks",
         {first},
         [](ConfigList& l) { l.rename(0, "  两 边\t"); },
         {"1|  两 边\t|范围模式|(1;9;1)%(2)%(允许重复;)"}},
        {"RenameToEmpty", {first}, [](ConfigList& l) { l.rename(0, ""); }, {"1||范围模式|(1;9;1)%(2)%(允许重复;)"}},
        {"RenameTheBlankRowIsNotKept", {}, [](ConfigList& l) { l.rename(0, "名"); }, {}},
        {"RenameAnAddedRow",
         {},
         [](ConfigList& l) {
             // An added row starts with an empty name. It is a stored row, so unlike the blank row
             // of an empty table it keeps the name given to it.
             l.add(Mode::Dimension, "t");
             l.rename(0, "新");
         },
         {"1|新|多维模式|t"}},
        {"TheNameMovesWithItsRow",
         three,
         [](ConfigList& l) {
             // The rename comes first, while the row is still at index 2. After row 0 is removed
             // the row stands at index 1, and the name must have moved with its mode and text.
             l.rename(2, "丁");
             l.remove(0);
         },
         {"1||列举模式|(红 绿 蓝)%(3)%(;换行记录)", "2|丁|多维模式|(1)%(<1*范围类型*{1;6;1}*允许>)%(4)%()"}},
        {"Clear", three, [](ConfigList& l) { l.clear(); }, {}},
        {"ClearTheEmptyTable", {}, [](ConfigList& l) { l.clear(); }, {}},
        {"AddAfterClearIsRowOne",
         three,
         [](ConfigList& l) {
             // Clearing leaves nothing behind that counts, so the next row added is number 1
             // again.
             l.clear();
             l.add(Mode::Enumeration, "()%()%(允许重复;)");
         },
         {"1||列举模式|()%()%(允许重复;)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigList list(c.before);
        c.change(list);
        // The whole table is compared, so a change that also disturbs a neighbouring row fails as
        // well.
        EXPECT_EQ(shown(list), c.after);
        // size() and empty() are checked on their own because shown() relies on size() to know how
        // many rows to print.
        EXPECT_EQ(list.size(), c.after.size());
        EXPECT_EQ(list.empty(), c.after.empty());
    }
}

TEST(ConfigList, PastTheLastRowIsTheBlankRow)
{
    // Reading past the end is allowed and gives a default row, even for a list that holds nothing.
    EXPECT_EQ(ConfigList().row(0), ConfigRow());
    const ConfigList list(three);
    EXPECT_EQ(list.row(2), third);
    EXPECT_EQ(list.row(3), ConfigRow());
    // The cast gives the largest std::size_t. A bounds check written as index + 1 <= size would
    // wrap to 0 and let this through, so the index itself has to be compared.
    EXPECT_EQ(list.row(static_cast<std::size_t>(-1)), ConfigRow());
}

// The table read from the store comes back unchanged, row for row and byte for
// byte, and what the centre changes is what a save writes.
TEST(ConfigList, TheStoresFormRoundTrips)
{
    // The list must not tidy what it loads: two identical unnamed rows both stay, a name may be a
    // single tab, and a mode text that matches no mode is kept as it is.
    const struct {
        const char* name;
        std::vector<ConfigRow> table;
    } cases[] = {
        {"Empty", {}},
        {"EachMode", three},
        {"NamesHoldingBlanks",
         {{" a", "范围模式", "(1;2;1)%(1)%(;)"}, {"b c ", "列举模式", "(b c)%(1)%(;)"}, {"\t", "多维模式", ""}}},
        {"EmptyNames", {{"", "范围模式", "()%()%(;)"}, {"", "范围模式", "()%()%(;)"}}},
        {"AModeNameThatNamesNoMode", {{"x", "其他", "(1;9;1)%(3)%()"}, {"y", "", ""}}},
        {"DefaultNames", {{"配置1", "范围模式", ""}, {"配置2", "范围模式", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ConfigList list(c.table);
        EXPECT_EQ(list.rows(), c.table);
        // A second list is built from the first one's rows, as a save followed by a load would do,
        // and must hold the same table.
        EXPECT_EQ(ConfigList(list.rows()).rows(), c.table);
    }

    ConfigList list(three);
    // The order of these steps fixes the result. Removing index 1 drops the 列举模式 row and moves the
    // third row up to index 1, so the added row lands at index 2 behind it.
    list.rename(0, " 新 ");
    list.remove(1);
    list.add(Mode::Enumeration, "(x)%(1)%(;)");
    EXPECT_EQ(list.rows(),
              std::vector<ConfigRow>(
                  {{" 新 ", "范围模式", "(1;9;1)%(2)%(允许重复;)"}, third, {"", "列举模式", "(x)%(1)%(;)"}}));
}

} // namespace
