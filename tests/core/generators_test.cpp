// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "errors.h"
#include "generators.h"
#include "random.h"
#include "recordtext.h"

using namespace tavelko;

namespace {

// Checks the random batch generators for ranges and enumerated sets: which request is refused with
// which message, which conversion fails, and what values a good request yields. The helpers turn
// an outcome, whether batch text, message or conversion error, into one string or a plain batch,
// so a table of cases can compare them directly. Batches are cut back into values with tokenise
// and compared as sets or multisets, since the order of draws is random. The fixture owns one
// random source that its generator calls advance, so a test that needs known draws sets the
// provider first.
const char* const capacityfirst = "不允许重复情况下，可生成随机数数量小于生成的随机数总数，生成出错！";

// Builds the refusal for a no-repeat request that asks for more values than exist: cap is the
// number available, requested the number asked, as in 11 and 12 for 1 to 2 by 0.1. The parts are
// joined with a bare "\r", which the comparison takes literally.
Message capacity(const std::string& cap, const std::string& requested)
{
    return {"随机数生成出错",
            std::string(capacityfirst) + "\r可生成随机数数量：" + cap + "\r生成的随机数总数：" + requested, Icon::Error,
            Buttons::Ok};
}

Message warn(const char* text)
{
    return {"警告", text, Icon::Warning, Buttons::Ok};
}

// The prefix keeps a batch from passing for a message with the same words. Only caption and text
// of a message go in, so icon and buttons play no part in the comparisons.
std::string outcometext(const Outcome& o)
{
    if (const auto* batch = std::get_if<std::string>(&o))
        return "batch:" + *batch;
    const auto& m = std::get<Message>(o);
    return "message:" + m.caption + "|" + m.text;
}

// Takes the generator call as a callable so that it runs inside the try. Only ConversionError
// becomes text; another exception leaves the helper and fails the test.
std::string failuretext(auto&& call)
{
    try {
        return outcometext(call());
    } catch (const ConversionError& e) {
        return std::string("error:") + e.what();
    }
}

// Unwraps a batch. A message instead is reported with its text and yields an empty string, so the
// test runs on to its other checks rather than ending in a bad variant access.
std::string batchof(const Outcome& o)
{
    EXPECT_TRUE(std::holds_alternative<std::string>(o)) << outcometext(o);
    return std::holds_alternative<std::string>(o) ? std::get<std::string>(o) : std::string();
}

// GoogleTest builds a new fixture for each test, so every test starts from seed 2024 and does not
// depend on the draws of another. The wrappers pass the shared source along; they must name
// tavelko:: because the members hide the free functions of the same name.
class Generators : public ::testing::Test {
protected:
    RandomSource source{RandomSource::seeded(2024)};

    Outcome generaterange(const RangeRequest& request) { return tavelko::generaterange(request, source); }
    Outcome generateenum(const EnumRequest& request) { return tavelko::generateenum(request, source); }
    std::optional<Message> generaterange(const RangeRequest& request, BatchOutput& out)
    {
        return tavelko::generaterange(request, source, out);
    }
    std::optional<Message> generateenum(const EnumRequest& request, BatchOutput& out)
    {
        return tavelko::generateenum(request, source, out);
    }
};

// The order is minimum, maximum, precision, count, then repeat. Repeats are allowed unless the
// last argument says false.
RangeRequest range(const std::string& lo, const std::string& hi, const std::string& p, const char* count,
                   bool repeat = true)
{
    return {lo, hi, p, count, repeat};
}

} // namespace

TEST_F(Generators, RangeChecksInOrder)
{
    // The rows fix which check wins when several would fail: "5" to "3" with "x" as precision and
    // count reports the bounds, so they are compared before the other two are read. The input
    // boxes' prompt texts count as empty. In the divisibility rows 1 ÷ 0.3 and 0.25 ÷ 0.1 = 2.5
    // are not whole. The capacity rows come last: 1 to 2 by 0.1 has 11 values, one short of the 12
    // asked.
    const struct {
        RangeRequest request;
        Message message;
    } cases[] = {
        {range("", "", "", ""), warn("最小值不能为空！")},
        {range("在这里输入最小值", "5", "1", "1"), warn("最小值不能为空！")},
        {range("1", "在这里输入最大值", "1", "1"), warn("最大值不能为空！")},
        {range("1", "5", "请输入精确度", "1"), warn("请输入精确度！")},
        {range("5", "3", "x", "x"), warn("最小值不可大于最大值！")},
        {range("0", "3", "1.5", "1"), warn("精确度不能为大于1的小数！")},
        {range("0", "3", "0", "1"), warn("精确度不能为0！")},
        {range("0", "3", "0.0", "1"), warn("精确度不能为0！")},
        {range("0", "3", ".", "1"), warn("精确度不能为0！")},
        {range("0", "3", "-0.5", "1"), warn("精确度不能为负数！")},
        {range("0", "3", "1", ""), warn("随机数数量不能为空或为0！")},
        {range("0", "3", "1", "请输入随机数数量"), warn("随机数数量不能为空或为0！")},
        {range("0", "3", "1", "00"), warn("随机数数量不能为空或为0！")},
        {range("0", "1", "0.3", "1"), warn("最小值和最大值必须能被精确度整除！")},
        {range("0.25", "1", "0.1", "1"), warn("最小值和最大值必须能被精确度整除！")},
        {range("1", "2", "0.1", "12", false), capacity("11", "12")},
        {range("7", "7", "1", "2", false), capacity("1", "2")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcometext(generaterange(c.request)), outcometext(c.message))
            << c.request.minimum << " " << c.request.maximum << " " << c.request.precision;
}

TEST_F(Generators, RangeConversionErrors)
{
    // These inputs raise ConversionError instead of returning a message. The value named may be a
    // computed one: 0 to 10000000 by 0.0000001 has 10^14 + 1 values, and that count is what fails
    // to fit an integer. 2147483648 is one above the signed 32-bit maximum.
    const struct {
        RangeRequest request;
        const char* error;
    } cases[] = {
        {range("-", "5", "1", "1"), "'-' is not a valid floating point value"},
        {range("1", "1.2.3", "1", "1"), "'1.2.3' is not a valid floating point value"},
        {range("1", "5", "1e999999999", "1"), "Floating point overflow"},
        {range("0", "10000000", "0.0000001", "1"), "'100000000000001' is not a valid integer value"},
        {range("0", "3000000000", "1", "1"), "'3000000000' is not a valid integer value"},
        {range("0", "1", "1", "2147483648"), "'2147483648' is not a valid integer value"},
        {range("0", "1", "1", " 5x"), "' 5x' is not a valid integer value"},
        // Steps far below the bounds' scale: the grid's size has no number at all.
        {range("0", "1", "1e-320", "1"),
         "最小值0与最大值1之间按精确度1e-320取值的随机数个数超出了可计算的范围，无法生成"},
        {range("0", "1e308", "1e-300", "1"),
         "最小值0与最大值1e308之间按精确度1e-300取值的随机数个数超出了可计算的范围，无法生成"},
        // Exact arithmetic on a thousand digits and more would take seconds.
        {range("0", "10", "0.5" + std::string(1000, '0') + "1", "1"),
         "数值“0.5000000000000000000000…”的有效数字过多，无法精确计算，数值最多可有1000位有效数字"},
        {range("-1." + std::string(1000, '1'), "10", "1", "1"),
         "数值“-1.111111111111111111111…”的有效数字过多，无法精确计算，数值最多可有1000位有效数字"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failuretext([&] { return generaterange(c.request); }), std::string("error:") + c.error);
}

TEST_F(Generators, RangeDrawsFromTheGrid)
{
    source.setprovider([] { return 1u; }); // every draw: seed 1 stepped to 134775814
    // The grid has 100 values, and ⌊134775814 × 100 ÷ 2^32⌋ = 3 picks the one at index 3, counted
    // from 0, which is 4. With 7 to 7 the grid has one value, so the index can only be 0.
    EXPECT_EQ(batchof(generaterange(range("1", "100", "1", "3"))), "4  4  4  ");
    EXPECT_EQ(batchof(generaterange(range("7", "7", "1", "3"))), "7  7  7  ");
    // A negative count passes the check for empty or zero and gives an empty batch, not a message.
    EXPECT_EQ(batchof(generaterange(range("0", "1", "1", "-4"))), "");

    source.setprovider(RandomSource::seeded(5));
    const struct {
        RangeRequest request;
        std::set<std::string> grid;
    } cases[] = {
        {range("-10", "10", "5", "400"), {"-10", "-5", "0", "5", "10"}},
        {range("1", "2", "0.1", "400"), {"1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2"}},
        {range("0", "0.0001", "0.00001", "400"),
         {"0", "1E-5", "2E-5", "3E-5", "4E-5", "5E-5", "6E-5", "7E-5", "8E-5", "9E-5", "0.0001"}},
        {range("0.3", "0.9", "0.3", "400"), {"0.3", "0.6", "0.9"}},
        // Counted exactly: in floating point this grid has 3.0001220703125 values.
        {range("300000000000.3", "300000000000.9", "0.3", "400"),
         {"300000000000.3", "300000000000.6", "300000000000.9"}},
    };
    // Set equality works both ways: no value off the grid appears, and none of the grid is missed,
    // both ends included. With 400 draws over at most 11 values, a miss is practically impossible.
    // The texts matter too: 0.00001 prints as 1E-5, but 0.0001 stays plain.
    for (const auto& c : cases) {
        const UserArray values = tokenise(batchof(generaterange(c.request)));
        EXPECT_EQ(values.size(), 400u);
        EXPECT_EQ(std::set<std::string>(values.begin(), values.end()), c.grid) << c.request.minimum;
    }
}

TEST_F(Generators, RangeNoRepeatGivesEveryGridValueOnce)
{
    const UserArray three =
        tokenise(batchof(generaterange(range("300000000000.3", "300000000000.9", "0.3", "3", false))));
    // A multiset, not a set, so that a value drawn twice would show. Asking for exactly as many
    // values as the grid holds leaves no choice but each one once.
    EXPECT_EQ(std::multiset<std::string>(three.begin(), three.end()),
              (std::multiset<std::string>{"300000000000.3", "300000000000.6", "300000000000.9"}));

    const std::string batch = batchof(generaterange(range("1", "2", "0.1", "11", false)));
    const UserArray values = tokenise(batch);
    EXPECT_EQ(std::multiset<std::string>(values.begin(), values.end()),
              (std::multiset<std::string>{"1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2"}));
    // Each value is followed by two blanks, the last one too, and nothing stands before the first.
    EXPECT_TRUE(batch.ends_with("  ") && !batch.starts_with(" "));

    // A few values from a huge grid, and the full 32-bit range.
    for (const RangeRequest& r :
         {range("1", "2000000000", "1", "1000", false), range("-2147483648", "2147483647", "1", "1000", false)}) {
        const UserArray v = tokenise(batchof(generaterange(r)));
        EXPECT_EQ(std::set<std::string>(v.begin(), v.end()).size(), 1000u);
    }
}

TEST_F(Generators, WholeNumberGridIsUniformAcrossTheFullRange)
{
    // Every grid value, the maximum included, has the same chance.
    std::map<std::string, int> tally;
    // 0 to 100 by 10 has 11 values, so 110000 draws give 10000 each on average. The standard
    // deviation is about 95, which puts the tolerance of 500 beyond five of them.
    for (const auto& v : tokenise(batchof(generaterange(range("0", "100", "10", "110000")))))
        ++tally[v];
    ASSERT_EQ(tally.size(), 11u);
    for (const auto& [value, n] : tally)
        EXPECT_NEAR(n, 10000, 500) << value;

    // The range has 2^32 values, half of them negative, so about 500 of 1000 draws should fall on
    // each side. Zero is counted as positive. An index or bound that wrapped in 32 bits would
    // upset this balance or leave the limits.
    int negative = 0, positive = 0;
    for (const auto& v : tokenise(batchof(generaterange(range("-2147483648", "2147483647", "1", "1000"))))) {
        const long long x = std::stoll(v);
        ASSERT_GE(x, -2147483648LL);
        ASSERT_LE(x, 2147483647LL);
        (x < 0 ? negative : positive)++;
    }
    EXPECT_GT(negative, 400);
    EXPECT_GT(positive, 400);
}

TEST_F(Generators, ValuesMultiplyShiftWouldFavourGetOnlyTheirShareOfTheGrid)
{
    // 3,000,000,000 values: ⌊x × n ÷ 2^32⌋ gives 43.2% of them two words and the
    // rest one, so they drew 60.3% of the values. A fair draw gives them 43.2%.
    constexpr std::uint64_t n = 3000000000u, words = 1ull << 32;
    // Counts the 32-bit words x that multiply-shift would send to index i, as the difference of
    // two rounded-up quotients. The largest product, n × 2^32, is about 1.29 × 10^19 and still
    // fits in 64 unsigned bits.
    const auto wordsof = [](std::uint64_t i) { return ((i + 1) * words + n - 1) / n - (i * words + n - 1) / n; };
    const double gridshare = static_cast<double>(words - n) / n;
    ASSERT_NEAR(gridshare, 0.4317, 0.0001);

    const UserArray values = tokenise(batchof(generaterange(range("-1500000000", "1499999999", "1", "1000000"))));
    ASSERT_EQ(values.size(), 1000000u);
    std::size_t favoured = 0;
    // Adding 1500000000 turns a value back into its grid index, so the minimum becomes 0. With a
    // million draws the standard deviation of the share is about 0.0005, far below both the
    // tolerance of 0.005 and the gap between 43.2% and 60.3%.
    for (const std::string& v : values)
        favoured += wordsof(static_cast<std::uint64_t>(std::stoll(v) + 1500000000)) == 2;
    EXPECT_NEAR(static_cast<double>(favoured) / static_cast<double>(values.size()), gridshare, 0.005);
}

TEST_F(Generators, RangeRequestsThatCannotBeMetEnd)
{
    // Grid values beyond 15 significant digits print alike: no endless search.
    EXPECT_EQ(outcometext(generaterange(range("1", "1.000000000000002", "0.000000000000001", "2", false))),
              "message:随机数生成出错|不允许重复情况下，范围内的数值超过15位有效数字，显示后无法区分，生成出错！");
    // With repeats they are drawn, alike as they print.
    EXPECT_EQ(batchof(generaterange(range("1", "1.000000000000002", "0.000000000000001", "2"))), "1  1  ");

    const std::string toolarge = "message:随机数生成出错|生成的随机数总长度超过64MB，生成出错！请减少随机数数量。";
    // The limit applies with and without repeats. In the last case each value takes 10 digits and
    // two blanks, so 20000000 of them need 240000000 bytes.
    EXPECT_EQ(outcometext(generaterange(range("1", "10", "1", "2147483647"))), toolarge);
    EXPECT_EQ(outcometext(generaterange(range("-2147483648", "2147483647", "1", "2147483647", false))), toolarge);
    EXPECT_EQ(outcometext(generaterange(range("1000000000", "2000000000", "1", "20000000"))), toolarge);
}

TEST_F(Generators, NoRepeatJudgesDistinctnessOnThePrintedTexts)
{
    const std::string indistinct =
        "message:随机数生成出错|不允许重复情况下，范围内的数值超过15位有效数字，显示后无法区分，生成出错！";
    // The grid as a whole decides, not the count asked: 99999999999999.9 to 100000000000000.1 has
    // three values and two different texts, yet a request for 2 is refused because two of its
    // values print alike. Leading zeros are not significant digits, so 0.000000000000001 and its
    // double stay apart.
    const struct {
        const char *lo, *hi, *p, *count;
        bool distinct;
    } cases[] = {
        // 1000 is the grid's only value with four integer digits: every value prints in 15 digits.
        {"999.9999", "1000", "0.000000000001", "3", true},
        {"-1000", "-999.9999", "0.000000000001", "3", true},
        {"999.999999999998", "1000", "0.000000000001", "3", true},
        {"0", "0.000000000000002", "0.000000000000001", "3", true},
        {"-0.3", "0.3", "0.3", "3", true},
        {"12345678901234.1", "12345678901234.5", "0.1", "5", true},
        // 100000000000000.1 prints as 100000000000000.
        {"99999999999999.9", "100000000000000.1", "0.1", "2", false},
        {"1", "1.000000000000002", "0.000000000000001", "2", false},
        {"-1.000000000000002", "-1", "0.000000000000001", "2", false},
        // Across a power of ten: 999.9999999999995 prints as 1000.
        {"999.9999999999995", "1000", "0.0000000000005", "2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lo) + " .. " + c.hi + " step " + c.p);
        const Outcome outcome = generaterange(range(c.lo, c.hi, c.p, c.count, false));
        if (!c.distinct) {
            EXPECT_EQ(outcometext(outcome), indistinct);
            continue;
        }
        const UserArray values = tokenise(batchof(outcome));
        EXPECT_EQ(std::set<std::string>(values.begin(), values.end()).size(), std::stoul(c.count));
    }
}

TEST_F(Generators, EnumerationChecksAndCapacity)
{
    // A set is split at single blanks and ends at the first empty value: "1  2" therefore holds
    // only "1", and " 1 2" holds nothing. Capacity counts different texts, so "1 1 2" offers 2.
    const struct {
        EnumRequest request;
        Message message;
    } cases[] = {
        {{"", "5"}, warn("随机数集合不能为空！")},
        {{"在这里输入随机数集合，各个随机数之间用空格隔开", "5"}, warn("随机数集合不能为空！")},
        {{"1 2", ""}, warn("随机数数量不能为空或为0！")},
        {{"1 2", "00"}, warn("随机数数量不能为空或为0！")},
        {{"1 2", "请输入随机数数量"}, warn("随机数数量不能为空或为0！")},
        {{"1 1 2", "3", false}, capacity("2", "3")},
        {{"1  2", "2", false}, capacity("1", "2")},
        {{" 1 2", "1", false}, capacity("0", "1")},
        // A pasted set may hold line breaks; a batch must not.
        {{"a\r\nb c", "5"}, warn("随机数集合中不能含有换行符！")},
        {{"a\nb", "5", false}, warn("随机数集合中不能含有换行符！")},
        {{"a\r", "5"}, warn("随机数集合中不能含有换行符！")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcometext(generateenum(c.request)), outcometext(c.message)) << c.request.set;
    EXPECT_EQ(failuretext([&] { return generateenum({"a", "1x"}); }), "error:'1x' is not a valid integer value");
    // A tab is no blank: it stays inside its value.
    const UserArray values = tokenise(batchof(generateenum({"a\tb", "3"})));
    EXPECT_EQ(std::set<std::string>(values.begin(), values.end()), std::set<std::string>{"a\tb"});
}

TEST_F(Generators, EnumerationDraws)
{
    // Values are compared as texts, so "5", "05" and "5.0" are three values. A single blank at the
    // end adds none.
    const struct {
        EnumRequest request;
        std::multiset<std::string> expected; // for no-repeat requests: the exact values
        std::set<std::string> allowed;       // for repeat requests: where values come from
    } cases[] = {
        {{"1 2 3", "3", false}, {"1", "2", "3"}, {}},       {{"1 1 2", "2", false}, {"1", "2"}, {}},
        {{"5 05 5.0", "3", false}, {"5", "05", "5.0"}, {}}, {{"1 2 ", "2", false}, {"1", "2"}, {}},
        {{"红 绿 蓝", "50"}, {}, {"红", "绿", "蓝"}},       {{"1  2", "20"}, {}, {"1"}},
    };
    for (const auto& c : cases) {
        const std::string batch = batchof(generateenum(c.request));
        const UserArray v = tokenise(batch);
        if (!c.request.repeat) {
            EXPECT_EQ(std::multiset<std::string>(v.begin(), v.end()), c.expected) << c.request.set;
        } else {
            EXPECT_EQ(v.size(), static_cast<std::size_t>(std::stoi(c.request.count)));
            EXPECT_EQ(std::set<std::string>(v.begin(), v.end()), c.allowed) << c.request.set;
        }
    }
    // No usable value: every draw yields the empty slot 0.
    EXPECT_EQ(batchof(generateenum({" 1 2", "2"})), "    ");
}

TEST_F(Generators, EnumerationWeighsEveryWrittenOccurrence)
{
    // Two of the three written values are "1", so it should come up in 2/3 of 3000 single draws,
    // or 2000. Dropping duplicates before the draw would give about 1500.
    int ones = 0;
    for (int i = 0; i < 3000; ++i)
        ones += batchof(generateenum({"1 1 2", "1", false})) == "1  ";
    EXPECT_NEAR(ones, 2000, 100);
}

TEST_F(Generators, EnumerationOfALargeSet)
{
    // Asks for all 100000 values without repeats, so the draw has to go on until the set is used
    // up.
    std::string set;
    for (int i = 0; i < 100000; ++i)
        set += "w" + std::to_string(i) + " ";
    const UserArray v = tokenise(batchof(generateenum({set, "100000", false})));
    EXPECT_EQ(std::set<std::string>(v.begin(), v.end()).size(), 100000u);
}

// drawrange returns the bare text of one value, without the blanks that follow it in a batch.
TEST(Drawrange, OneValueOfTheGrid)
{
    RandomSource source([] { return 1u; });
    EXPECT_EQ(drawrange(source, "1", "100", "1"), "4");
    // Fractional grid: r = ⌊134775814 × 11 ÷ 2^32⌋ = 0.
    EXPECT_EQ(drawrange(source, "0", "1", "0.1"), "0");
    // Five values from -1 to 1: 134775814 × 5 ÷ 2^32 is about 0.16, so the index is 0 and the
    // minimum comes out.
    EXPECT_EQ(drawrange(source, "-1", "1", "0.5"), "-1");
}

TEST_F(Generators, StreamedBatchesMatchAndHaveNoSizeLimit)
{
    const RangeRequest request = range("1", "1000000", "1", "300000", false);
    source.setprovider(RandomSource::seeded(9));
    const std::string whole = batchof(generaterange(request));

    // The same seed is set again because the first batch has advanced the source; without it the
    // two runs would draw different values.
    source.setprovider(RandomSource::seeded(9));
    std::string streamed;
    int pieces = 0;
    BatchOutput out([&](std::string_view piece) {
        streamed += piece;
        ++pieces;
        return true;
    });
    // No message means that the request was met. The pieces joined in order must equal the batch
    // returned as one string, and more than one must arrive, or the test would show nothing about
    // streaming.
    EXPECT_EQ(generaterange(request, out), std::nullopt);
    EXPECT_EQ(streamed, whole);
    EXPECT_GT(pieces, 1);

    // Beyond what a box may hold, a stream still gets every value.
    std::uint64_t bytes = 0;
    BatchOutput counter([&](std::string_view piece) {
        bytes += piece.size();
        return true;
    });
    EXPECT_EQ(generateenum({"a", "40000000"}, counter), std::nullopt);
    // 40000000 times "a" and two blanks is 120000000 bytes. Counting the pieces instead of keeping
    // them spares the test that memory.
    EXPECT_EQ(bytes, 120000000u);
}
