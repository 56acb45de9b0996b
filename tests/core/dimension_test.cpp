// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "dimension.h"
#include "errors.h"
#include "generators.h"
#include "random.h"
#include "recordtext.h"

using namespace tavelko;

namespace {

// Checks generatedim, which draws one value per dimension for each tuple and yields either the
// batch as text or a Message, along with the reading of the dimension count and the splitting of
// range texts. Small helpers build table rows and expected messages, and outcometext turns either
// kind of result into one string, so that tables of cases can use EXPECT_EQ and print a readable
// difference. The fixture owns one RandomSource whose draws run on from call to call, so tests
// that compare exact batches set its provider again beforehand. Draws are taken dimension by
// dimension, not tuple by tuple, and the expected batches depend on that order.
Message warn(const char* text)
{
    return {"警告", text, Icon::Warning, Buttons::Ok};
}
Message generror(const std::string& text)
{
    return {"随机数生成出错", text, Icon::Error, Buttons::Ok};
}

// Only the opening of a capacity message: rangecapacity and enumcapacity append the details of the
// row. The two texts after it are complete messages.
const std::string capacityfirst = "不允许重复情况下，可生成随机数数量小于生成的随机数总数，生成出错！";
const std::string indistinct = "不允许重复情况下，范围内的数值超过15位有效数字，显示后无法区分，生成出错！";
const std::string toolarge = "生成的随机数总长度超过64MB，生成出错！请减少随机数数量。";

// The prefixes "batch:" and "message:" keep a batch from comparing equal to a message with the
// same characters. Caption, text and icon take part in the comparison; the buttons do not.
std::string outcometext(const Outcome& o)
{
    if (const auto* batch = std::get_if<std::string>(&o))
        return "batch:" + *batch;
    const auto& m = std::get<Message>(o);
    return "message:" + m.caption + "|" + m.text + "|" + std::to_string(int(m.icon));
}

// Sends an expected Message through the same conversion as a real result, so both sides of a
// comparison have the same form.
std::string outcometext(const Message& m)
{
    return outcometext(Outcome(m));
}

// The parameter is the minimum, maximum and precision joined by semicolons, as in "1;6;1". Repeats
// are allowed unless a case passes another flag.
DimensionRow ranged(const char* parameter, const char* repeat = "允许")
{
    return {"范围类型", parameter, repeat};
}
DimensionRow listed(std::string set, const char* repeat = "允许")
{
    return {"列举类型", std::move(set), repeat};
}

// The tuples of a batch, each cut into its values.
std::vector<std::vector<std::string>> tuples(const std::string& batch)
{
    std::vector<std::vector<std::string>> result;
    // Tuples are separated by spaces and values by commas, so this only works for batches whose
    // values hold neither. "(2,正)" loses its brackets and becomes the two values 2 and 正; an empty
    // value between commas is still a value.
    for (const std::string& tuple : tokenise(batch)) {
        EXPECT_TRUE(tuple.size() >= 2 && tuple.front() == '(' && tuple.back() == ')') << tuple;
        std::vector<std::string> values = splitbychar(tuple.substr(1, tuple.size() - 2), ',');
        result.push_back(std::move(values));
    }
    return result;
}

class Dimensions : public ::testing::Test {
protected:
    // Draw k (from 0) reseeds with k × 2654435769: spread seeds whose outcomes
    // can be worked out by hand.
    static RandomSource::SeedProvider counting()
    {
        // Unsigned arithmetic wraps, so the seeds are well defined however many draws are made:
        // draw 0 gets 0, draw 1 gets 2654435769, and draw 2 gets 5308871538 − 4294967296 =
        // 1013904242. The counter lives in the closure, so each call of counting() starts again
        // from 0.
        return [next = 0u]() mutable { return next++ * 2654435769u; };
    }
    // GoogleTest builds a new fixture object for each test, so no test inherits draws from
    // another. Within one test the sequence carries on until setprovider replaces it.
    RandomSource source{counting()};

    Outcome generate(const DimRequest& request) { return generatedim(request, source); }
    std::string batchof(const DimRequest& request)
    {
        const Outcome o = generate(request);
        EXPECT_TRUE(std::holds_alternative<std::string>(o)) << outcometext(o);
        // EXPECT_TRUE does not stop the test, so a message must not reach std::get, which would
        // throw. The empty string lets the caller go on after the failure has been recorded.
        return std::holds_alternative<std::string>(o) ? std::get<std::string>(o) : std::string();
    }
    // Conversion failures arrive as exceptions, not as a Message. The prefix "error:" sets them
    // apart, and a call that unexpectedly returns shows its outcome in the failed comparison
    // instead.
    std::string failuretext(const DimRequest& request)
    {
        try {
            return outcometext(generate(request));
        } catch (const ConversionError& e) {
            return std::string("error:") + e.what();
        }
    }
};

// k counts dimensions from 1. The bounds and the precision appear as the user wrote them, so "+1"
// and ".2e1" must be passed in that form and not as 1 and 2. Lines are separated by a bare
// carriage return.
std::string rangecapacity(int k, const char* cap, const char* count, const char* lo, const char* hi, const char* p)
{
    return capacityfirst + "\r出错位置：第" + std::to_string(k) + "维\r生成类型：范围类型\r可生成随机数数量：" + cap
           + "\r生成的随机数总数：" + count + "\r随机数详细参数：最小值：" + lo + "\u3000最大值：" + hi
           + "\u3000精确度：" + p;
}

// The set is the text as shown, so for a long set the caller passes the shortened form.
std::string enumcapacity(int k, const char* cap, const char* count, const char* set)
{
    return capacityfirst + "\r出错位置：第" + std::to_string(k) + "维\r生成类型：列举类型\r可生成随机数数量：" + cap
           + "\r生成的随机数总数：" + count + "\r随机数集合：" + set;
}

} // namespace

// A set shown in a capacity message: whole up to 200 characters, else the values
// that begin within its first 200 characters and the count of its values.
TEST_F(Dimensions, ALongSetIsShortenedInTheCapacityMessage)
{
    const auto repeated = [](const std::string& value, int n) {
        std::string set;
        for (int i = 0; i < n; ++i)
            set += (i ? " " : "") + value;
        return set;
    };
    // 100 values and 99 separators make 199 characters, and the added space makes exactly 200.
    // Lengths are in characters, not bytes, since 红 takes three bytes in UTF-8. In the cases
    // below, 28 × "abcdef " is 196 characters, so character 200 falls inside value 29 and that
    // value is dropped, while 67 × "ab" with 66 spaces is exactly 200 and ends on a value.
    const std::string first200 = repeated("红", 100) + " ";
    // Every set holds one value many times: the capacity is 1.
    const struct {
        std::string set;
        std::string shown;
    } cases[] = {
        {repeated("红", 100), repeated("红", 100)}, // 199 characters
        {repeated("红", 101), first200 + "…（共101个）"},
        {repeated("红", 100000), first200 + "…（共100000个）"},
        // The 200th character within a value: the values before it only.
        {repeated("abcdef", 100), repeated("abcdef", 28) + " …（共100个）"},
        // It ends a value: up to there.
        {repeated("ab", 100), repeated("ab", 67) + "…（共100个）"},
        // One value longer than that is cut.
        {std::string(300, 'x'), std::string(200, 'x') + "…（共1个）"},
    };
    for (const auto& c : cases) {
        // Asking for 2 values from a set with 1 distinct value, without repeats, is what brings up
        // the capacity message.
        const DimRequest request{"2", {listed(c.set, "不允许")}};
        EXPECT_EQ(outcometext(generate(request)), outcometext(generror(enumcapacity(1, "1", "2", c.shown.c_str()))))
            << c.shown;
    }
}

// Many cases carry two faults, and the expected message shows which check comes first. The order
// is: the count field, the number of dimensions, a walk over all rows for type, empty parameters
// and line breaks, the range checks row by row, the reading of the count as an integer, and then
// the capacities and grids row by row. Moving a check changes which message the user sees.
TEST_F(Dimensions, ChecksInOrder)
{
    const std::vector<DimensionRow> good = {ranged("1;6;1"), listed("a b")};
    // Capacities count distinct values: 0;1;0.1 gives 11, so 12 is refused, and "1 1 2" gives 2.
    // An empty value ends a set, so "1  2" holds 1 value and " 1 2" none. In the last case a tuple
    // of three empty values, "(,,)" and two spaces, takes 6 bytes, and 11184811 × 6 = 67108866 is
    // just over the 67108864 bytes of 64MB.
    const struct {
        const char* name;
        DimRequest request;
        Message message;
    } cases[] = {
        {"count empty", {"", good}, warn("随机数数量不能为空！")},
        {"count placeholder", {"请输入随机数数量", good}, warn("随机数数量不能为空！")},
        {"count zeros", {"00", good}, warn("随机数数量不能为0！")},
        {"count before table", {"0", {}}, warn("随机数数量不能为0！")},
        {"no dimension", {"3", {}}, warn("随机数维数不能为0！")},
        {"10001 dimensions",
         {"3", std::vector<DimensionRow>(10001, listed("a"))},
         warn("随机数维数最高不可超过10000！")},
        {"dimension count before rows", {"3", std::vector<DimensionRow>(10001)}, warn("随机数维数最高不可超过10000！")},
        {"type empty", {"3", {ranged("1;6;1"), {"", "a b", "允许"}}}, warn("请选择生成类型！")},
        {"type unknown", {"3", {{"范围", "1;6;1", "允许"}}}, warn("请选择生成类型！")},
        {"type before parameters", {"3", {{"", "", "允许"}}}, warn("请选择生成类型！")},
        {"parameters empty", {"3", {ranged("1;6;1"), listed("")}}, warn("请输入详细参数！")},
        {"line break in a set", {"3", {ranged("1;6;1"), listed("a\r\nb")}}, warn("随机数集合中不能含有换行符！")},
        {"line break before a later empty row",
         {"3", {listed("a\nb"), listed("")}},
         warn("随机数集合中不能含有换行符！")},
        {"empty row 1 before faulty row 2", {"3", {{"", "", ""}, ranged("5;3;1")}}, warn("请选择生成类型！")},
        {"table walk before range checks", {"3", {ranged("5;3;1"), {"", "a", "允许"}}}, warn("请选择生成类型！")},
        {"minimum empty", {"3", {ranged(";6;1")}}, warn("最小值不能为空！")},
        {"minimum placeholder", {"3", {ranged("在这里输入最小值;6;1")}}, warn("最小值不能为空！")},
        {"maximum empty", {"3", {ranged("1;;1")}}, warn("最大值不能为空！")},
        {"precision missing", {"3", {ranged("1;6")}}, warn("请输入精确度！")},
        {"precision placeholder", {"3", {ranged("1;6;请输入精确度")}}, warn("请输入精确度！")},
        {"minimum above maximum", {"3", {ranged("5;3;1", "不允许")}}, warn("最小值不可大于最大值！")},
        {"precision fraction above 1", {"3", {ranged("0;3;1.5")}}, warn("精确度不能为大于1的小数！")},
        {"precision zero", {"3", {ranged("0;1;0", "不允许")}}, warn("精确度不能为0！")},
        {"precision negative", {"3", {ranged("0;3;-1")}}, warn("精确度不能为负数！")},
        {"not a multiple", {"3", {ranged("0;1;0.3", "不允许")}}, warn("最小值和最大值必须能被精确度整除！")},
        {"range rows in order", {"3", {listed("a"), ranged("0;1;0"), ranged("5;3;1")}}, warn("精确度不能为0！")},
        {"range checks before the count is read", {"x", {ranged("5;3;1")}}, warn("最小值不可大于最大值！")},
        {"range checks before capacities",
         {"3", {listed("a", "不允许"), ranged("5;3;1")}},
         warn("最小值不可大于最大值！")},
        {"range capacity",
         {"12", {ranged("0;1;0.1", "不允许")}},
         generror(rangecapacity(1, "11", "12", "0", "1", "0.1"))},
        {"pieces as written",
         {"3", {listed("a b c"), ranged("+1;.2e1;1", "不允许")}},
         generror(rangecapacity(2, "2", "3", "+1", ".2e1", "1"))},
        {"enumeration capacity of row 2",
         {"3", {ranged("1;6;1", "不允许"), listed("a b", "不允许")}},
         generror(enumcapacity(2, "2", "3", "a b"))},
        {"distinct values count", {"3", {listed("1 1 2", "不允许")}}, generror(enumcapacity(1, "2", "3", "1 1 2"))},
        {"two spaces end the set", {"2", {listed("1  2", "不允许")}}, generror(enumcapacity(1, "1", "2", "1  2"))},
        {"leading space", {"1", {listed(" 1 2", "不允许")}}, generror(enumcapacity(1, "0", "1", " 1 2"))},
        {"spaces only", {"1", {listed("   ", "不允许")}}, generror(enumcapacity(1, "0", "1", "   "))},
        {"first capacity wins",
         {"4", {listed("a b", "不允许"), ranged("1;3;1", "不允许")}},
         generror(enumcapacity(1, "2", "4", "a b"))},
        {"capacity before a later grid",
         {"4", {listed("a", "不允许"), ranged("0;3000000000;1")}},
         generror(enumcapacity(1, "1", "4", "a"))},
        {"indistinct grid", {"3", {ranged("1;1.000000000000002;0.000000000000001", "不允许")}}, generror(indistinct)},
        {"capacity before indistinct",
         {"4", {ranged("1;1.000000000000002;0.000000000000001", "不允许")}},
         generror(rangecapacity(1, "3", "4", "1", "1.000000000000002", "0.000000000000001"))},
        {"in-memory batch too large",
         {"2147483647", std::vector<DimensionRow>(10, ranged("1;6;1"))},
         generror(toolarge)},
        {"too large counting empty values",
         {"11184811", {listed(" a"), listed(" a"), listed(" a")}},
         generror(toolarge)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcometext(generate(c.request)), outcometext(c.message)) << c.name;
}

// These inputs throw ConversionError instead of returning a Message. A fourth range piece is
// ignored, so "1;6;1;x" passes and the overflow comes from the second row. Without repeats,
// 0;10000000;0.0000001 has 10^14 steps and so 10^14 + 1 values, the number quoted in the error. An
// oversized grid in row 1 is reported before a capacity fault in row 2.
TEST_F(Dimensions, ConversionErrors)
{
    const struct {
        DimRequest request;
        const char* error;
    } cases[] = {
        {{"3", {ranged("a;6;1")}}, "'a' is not a valid floating point value"},
        {{"3", {ranged("1;b;1")}}, "'b' is not a valid floating point value"},
        {{"3", {ranged("1;6;c")}}, "'c' is not a valid floating point value"},
        {{"3", {ranged("1;6;1;x"), ranged("1;6;1e999999999")}}, "Floating point overflow"},
        {{"3", {ranged("0;3000000000;1")}}, "'3000000000' is not a valid integer value"},
        {{"3", {ranged("0;10000000;0.0000001", "不允许")}}, "'100000000000001' is not a valid integer value"},
        {{"3", {ranged("0;3000000000;1"), listed("a", "不允许")}}, "'3000000000' is not a valid integer value"},
        {{"2147483648", {ranged("1;6;1")}}, "'2147483648' is not a valid integer value"},
        {{"3 ", {listed("a")}}, "'3 ' is not a valid integer value"},
    };
    // The failure label reads the first row, so each case here needs at least one row.
    for (const auto& c : cases)
        EXPECT_EQ(failuretext(c.request), std::string("error:") + c.error) << c.request.rows[0].parameter;
}

TEST_F(Dimensions, ExactBatches)
{
    // Each tuple, the last included, is followed by two spaces, and these belong to the expected
    // text. With 3 tuples, dimension 1 uses draws 0-2 and dimension 2 draws 3-5. A negative count
    // gives an empty batch even without repeats. A grid too fine for 15 significant digits is
    // accepted when repeats are allowed, and its values all show as 1 here.
    const struct {
        const char* name;
        DimRequest request;
        const char* batch;
    } cases[] = {
        {"range and set", {"3", {ranged("1;6;1"), listed("正 反")}}, "(1,反)  (2,正)  (4,正)  "},
        // Dimension 1 takes draws 0-4, dimension 2 draws 5-9, dimension 3 draws 10-14.
        {"no-repeat grid, set and whole grid",
         {"5", {ranged("-1;1;0.5", "不允许"), listed("x y z y v"), ranged("0;100;10")}},
         "(-1,y,80)  (0,y,0)  (0.5,v,30)  (1,y,70)  (-0.5,z,100)  "},
        {"no-repeat set redraws repeats",
         {"4", {listed("p q p r s", "不允许"), ranged("1;5;1", "不允许")}},
         "(p,5)  (q,2)  (s,4)  (r,1)  "},
        {"unknown repeat flag allows repeats", {"3", {ranged("7;7;1", "")}}, "(7)  (7)  (7)  "},
        {"other repeat text allows repeats", {"2", {listed("a", "否")}}, "(a)  (a)  "},
        {"set that is a range text", {"1", {listed("5;3;1")}}, "(5;3;1)  "},
        {"spaces only", {"2", {listed("   "), listed("b")}}, "(,b)  (,b)  "},
        {"leading space", {"2", {listed("a"), listed(" 1 2")}}, "(a,)  (a,)  "},
        {"two spaces", {"3", {listed("1  2")}}, "(1)  (1)  (1)  "},
        {"negative count", {"-4", {ranged("1;6;1", "不允许")}}, ""},
        {"repeats of an indistinct grid", {"2", {ranged("1;1.000000000000002;0.000000000000001")}}, "(1)  (1)  "},
    };
    for (const auto& c : cases) {
        // Starts each case at draw 0 again; otherwise adding or reordering cases would change the
        // batches that follow.
        source.setprovider(counting());
        EXPECT_EQ(outcometext(generate(c.request)), std::string("batch:") + c.batch) << c.name;
    }
}

TEST_F(Dimensions, EachDimensionDrawsAsItsWindowDoesInRowOrder)
{
    // The windows' own generators, on one source, give the positions in turn.
    const struct {
        DimensionRow row;
        bool isrange;
    } rows[] = {
        {ranged("-50;1000000;1"), true},
        {ranged("0;1;0.001", "不允许"), true},
        {listed("w0 w1 w1 w2 w3", "不允许"), false},
        {ranged("1;2000000;1", "不允许"), true},
        {listed("红 绿 蓝"), false},
        {ranged("0;0.0001;0.00001"), true},
    };
    // The set "w0 w1 w1 w2 w3" has exactly 4 distinct values and allows no repeats, so a larger
    // count would make generateenum return a message and the std::get below throw.
    const int count = 4;
    // One source serves all the rows, so each generator continues where the previous one stopped,
    // as the dimensions of a single request do. A new source per row would give different values
    // from the second row on.
    RandomSource windows(RandomSource::seeded(77));
    std::vector<std::vector<std::string>> expected(count);
    DimRequest request{std::to_string(count), {}};
    for (const auto& r : rows) {
        request.rows.push_back(r.row);
        // Only this exact text forbids repeats; an empty or unknown flag allows them, as in
        // generatedim.
        const bool repeat = r.row.repeat != "不允许";
        Outcome o;
        if (r.isrange) {
            const UserArray p = splitbychar(r.row.parameter, ';');
            o = generaterange({p[0], p[1], p[2], std::to_string(count), repeat}, windows);
        } else {
            o = generateenum({r.row.parameter, std::to_string(count), repeat}, windows);
        }
        const UserArray values = tokenise(std::get<std::string>(o));
        ASSERT_EQ(values.size(), std::size_t(count)) << r.row.parameter;
        // Each generator yields a whole column, while expected is held by tuple, so value j of
        // this row is appended to tuple j.
        for (int j = 0; j < count; ++j)
            expected[j].push_back(values[j]);
    }
    // The same seeded provider as the one given to windows, set just before the request so that
    // both sides begin with the same draw.
    source.setprovider(RandomSource::seeded(77));
    EXPECT_EQ(tuples(batchof(request)), expected);
}

TEST_F(Dimensions, NoRepeatPositionsHoldEveryValueOnce)
{
    std::string words;
    // The space after the last word adds no value, because an empty value ends the set. That
    // leaves 100000 distinct words for 100000 tuples, so each word has to be drawn once.
    for (int i = 0; i < 100000; ++i)
        words += "w" + std::to_string(i) + " ";
    source.setprovider(RandomSource::seeded(3));
    const auto drawn = tuples(
        batchof({"100000",
                 {ranged("1;1000000;1", "不允许"), listed(words, "不允许"), ranged("0;1;0.001"), ranged("-1;1;0.5")}}));
    ASSERT_EQ(drawn.size(), 100000u);
    std::set<std::string> first, second;
    for (const auto& t : drawn) {
        ASSERT_EQ(t.size(), 4u);
        first.insert(t[0]);
        second.insert(t[1]);
    }
    EXPECT_EQ(first.size(), 100000u);
    EXPECT_EQ(second.size(), 100000u);
    // The set is sorted, and an empty text would come before "w0", so this also shows that no
    // empty value was drawn.
    EXPECT_EQ(*second.begin(), "w0");

    // At full capacity a position is a permutation of the grid.
    const auto full = tuples(batchof({"1001", {listed("a"), ranged("0;1;0.001", "不允许")}}));
    std::set<std::string> grid;
    for (const auto& t : full)
        grid.insert(t[1]);
    // 0 to 1 in steps of 0.001 has 1001 values, as many as there are tuples, so 1001 different
    // texts mean none was repeated. The next check also fixes their form: "1", not "1.000".
    ASSERT_EQ(grid.size(), 1001u);
    EXPECT_TRUE(grid.count("0") && grid.count("0.001") && grid.count("0.999") && grid.count("1"));
}

TEST_F(Dimensions, PositionsAndPairsAreUniform)
{
    source.setprovider(RandomSource::seeded(11));
    const int n = 120000;
    const auto drawn = tuples(batchof({std::to_string(n), {ranged("1;4;1"), listed("a b c"), ranged("0;1;0.5")}}));
    ASSERT_EQ(drawn.size(), std::size_t(n));
    std::map<std::string, int> position[3], pairs;
    for (const auto& t : drawn) {
        for (int k = 0; k < 3; ++k)
            ++position[k][t[k]];
        // Two positions can each be uniform and still be linked, so the pairs of the first two are
        // tallied as well: 4 × 3 = 12 cells of 10000 expected each.
        ++pairs[t[0] + "," + t[1]];
    }
    // Chi-square against equal chances, with bounds far above what chance gives.
    const auto chisquare = [](const std::map<std::string, int>& tally, std::size_t cells) {
        // A value never drawn has no entry in the tally and would add nothing to the sum, so the
        // number of cells is checked separately. With 4 cells 30000 are expected in each, and a
        // cell with 30300 adds 300² ÷ 30000 = 3.
        EXPECT_EQ(tally.size(), cells);
        const double expected = double(n) / double(cells);
        double sum = 0;
        for (const auto& [value, seen] : tally)
            sum += (seen - expected) * (seen - expected) / expected;
        return sum;
    };
    EXPECT_LT(chisquare(position[0], 4), 25.0);
    EXPECT_LT(chisquare(position[1], 3), 25.0);
    EXPECT_LT(chisquare(position[2], 3), 25.0);
    EXPECT_LT(chisquare(pairs, 12), 45.0);
    EXPECT_EQ(position[2].count("0.5"), 1u);
}

TEST_F(Dimensions, TenThousandDimensions)
{
    // 10000 is the highest dimension count accepted. The last row draws 3 of 3 values without
    // repeats, so the three tuples end in different digits.
    std::vector<DimensionRow> rows(10000, listed("a"));
    rows.back() = ranged("1;3;1", "不允许");
    const std::string batch = batchof({"3", rows});
    std::string prefix = "(";
    for (int k = 0; k < 9999; ++k)
        prefix += "a,";
    const auto drawn = tuples(batch);
    ASSERT_EQ(drawn.size(), 3u);
    std::set<std::string> last;
    for (const auto& t : drawn) {
        ASSERT_EQ(t.size(), 10000u);
        last.insert(t.back());
    }
    EXPECT_EQ(last, (std::set<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(batch.starts_with(prefix)) << batch.substr(0, 40);
    // The prefix has 1 + 9999 × 2 = 19999 bytes; a digit, the bracket and two spaces add 4, so
    // three tuples take 60009 bytes.
    EXPECT_EQ(batch.size(), 3 * (prefix.size() + 4));
}

TEST_F(Dimensions, StreamedBatchesMatchAndStop)
{
    const DimRequest request{"300000", {ranged("1;1000000;1", "不允许"), listed("a bb ccc"), ranged("0;1;0.001")}};
    source.setprovider(RandomSource::seeded(9));
    const std::string whole = batchof(request);

    // The same seed again, so that the streamed pieces joined together must equal the batch
    // returned whole.
    source.setprovider(RandomSource::seeded(9));
    std::string streamed;
    int pieces = 0;
    BatchOutput out([&](std::string_view piece) {
        streamed += piece;
        ++pieces;
        return true;
    });
    EXPECT_EQ(generatedim(request, source, out), std::nullopt);
    EXPECT_EQ(streamed, whole);
    // With a single piece the comparison above would say nothing about how pieces join.
    EXPECT_GT(pieces, 1);

    // A consumer that refuses a piece ends the draw: no more pieces, no message.
    int offered = 0;
    BatchOutput refusing([&](std::string_view) {
        ++offered;
        return false;
    });
    // A refused stream returns nullopt just as a complete one does, so a caller that needs to tell
    // them apart must remember its own refusal.
    EXPECT_EQ(generatedim(request, source, refusing), std::nullopt);
    EXPECT_EQ(offered, 1);

    // A stream has no batch limit, but the values held until the last dimension are bounded.
    BatchOutput sink([](std::string_view) { return true; });
    // Nine dimensions are held before the last, and 9 × 2147483647 = 19327352823 values exceed the
    // limit of 268435456. The same request without a stream gets the 64MB message instead.
    EXPECT_EQ(generatedim({"2147483647", std::vector<DimensionRow>(10, ranged("1;6;1"))}, source, sink),
              generror("多维模式需要同时保存的随机数超过268435456个，生成出错！请减少随机数数量或维数。"));
}

TEST(DimensionCount, FieldChecksAndValue)
{
    // The field can be read as decimal or hexadecimal, so "$10" is 16 and "0x0" is zero. Negative
    // numbers get the message for zero. 2147483647 still converts and is then too high, while
    // 2147483648 fails to convert.
    const struct {
        const char* field;
        std::string expected; // the count, a message or the conversion error
    } cases[] = {
        {"", "随机数维数不能为空！"},
        {"请输入随机数维数", "随机数维数不能为空！"},
        {"0", "随机数维数不能为0！"},
        {"00", "随机数维数不能为0！"},
        {"+0", "随机数维数不能为0！"},
        {"0x0", "随机数维数不能为0！"},
        {"-3", "随机数维数不能为0！"},
        {"10001", "随机数维数最高不可超过10000！"},
        {"2147483647", "随机数维数最高不可超过10000！"},
        {"2147483648", "error:'2147483648' is not a valid integer value"},
        {"3 ", "error:'3 ' is not a valid integer value"},
        {"1", "1"},
        {"007", "7"},
        {"$10", "16"},
        {"10000", "10000"},
    };
    for (const auto& c : cases) {
        std::string got;
        try {
            const auto read = readdimensioncount(c.field);
            if (const auto* m = std::get_if<Message>(&read)) {
                // got keeps only the text of a message, so caption and icon are checked here.
                EXPECT_EQ(m->caption, "警告");
                EXPECT_EQ(m->icon, Icon::Warning);
                got = m->text;
            } else {
                got = std::to_string(std::get<std::int32_t>(read));
            }
        } catch (const ConversionError& e) {
            got = std::string("error:") + e.what();
        }
        EXPECT_EQ(got, c.expected) << c.field;
    }
    // The same limits on a number already read: 1 and 10000 are both accepted, and nullopt means
    // no objection.
    EXPECT_EQ(checkdimensioncount(1), std::nullopt);
    EXPECT_EQ(checkdimensioncount(10000), std::nullopt);
    EXPECT_EQ(checkdimensioncount(0), warn("随机数维数不能为0！"));
    EXPECT_EQ(checkdimensioncount(10001), warn("随机数维数最高不可超过10000！"));
}

TEST(RangeParameterText, SplitsIntoThreeTextsAndJoinsThemBack)
{
    const struct {
        const char* name;
        const char* text;
        RangeParameter pieces;
        const char* joined; // the text the three pieces join into
    } rows[] = {
        {"ThreeTexts", "1;10;0.5", {"1", "10", "0.5"}, "1;10;0.5"},
        {"Negative", "-3.5;-1;0.25", {"-3.5", "-1", "0.25"}, "-3.5;-1;0.25"},
        {"Empty", "", {"", "", ""}, ";;"},
        {"SeparatorsOnly", ";;", {"", "", ""}, ";;"},
        {"NoSeparator", "7", {"7", "", ""}, "7;;"},
        {"OneSeparator", "1;9", {"1", "9", ""}, "1;9;"},
        {"EmptyMinimum", ";9;1", {"", "9", "1"}, ";9;1"},
        {"EmptyMiddle", "1;;1", {"1", "", "1"}, "1;;1"},
        {"ExtraSeparatorDropsTheRest", "1;9;1;", {"1", "9", "1"}, "1;9;1"},
        {"ExtraTextsDropped", "1;9;1;5;6", {"1", "9", "1"}, "1;9;1"},
        {"BlanksKept", " 1 ; 9;1 ", {" 1 ", " 9", "1 "}, " 1 ; 9;1 "},
        {"BlankTexts", " ; ; ", {" ", " ", " "}, " ; ; "},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(splitrangeparameter(row.text), row.pieces) << row.name;
        EXPECT_EQ(joinrangeparameter(row.pieces), row.joined) << row.name;
        // Splitting a joined text gives the same pieces back, but joining split pieces need not
        // give the first text back: "" becomes ";;" and "1;9;1;5;6" becomes "1;9;1". This relies
        // on no piece containing a semicolon.
        EXPECT_EQ(splitrangeparameter(joinrangeparameter(row.pieces)), row.pieces) << row.name;
    }
}
