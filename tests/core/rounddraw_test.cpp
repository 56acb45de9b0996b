// SPDX-License-Identifier: GPL-3.0-or-later
// Draws in rounds: the stream and the rounds from a fixed seed are exact (the
// values below were computed apart from this code, from the stream's written
// definition), no value comes twice until a reset, each remaining value has
// the same chance, and the check afterwards catches every change.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "drawrecord.h"
#include "drawstream.h"
#include "errors.h"
#include "fairness.h"
#include "rounddraw.h"

using namespace tavelko;

namespace {

// Bytes 00 01 02 ... 1f.
const std::string seedtext = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
// Dereferenced without a check, so seedtext has to stay 64 hex digits and stay defined above this
// line, since objects in one file are initialized in order of definition.
const DrawSeed seed = *parsehex32(seedtext);
// The exact results below depend on the spelling and order of these names, and a name's position
// here is its index in the pool.
const std::vector<std::string> eight = {"张三", "李四", "王五", "赵六", "钱七", "孙八", "周九", "吴十"};

// First line of the refusal when more values are asked for than remain; the two counts follow it,
// each after a carriage return.
const char* const capacityfirst = "不允许重复情况下，可生成随机数数量小于生成的随机数总数，生成出错！";

// Builds a grid that the test expects to be valid. If it is refused, the message is reported
// first, and std::get then throws std::bad_variant_access, which ends the test.
DrawPool gridof(const char* minimum, const char* maximum, const char* precision)
{
    auto made = DrawPool::grid(minimum, maximum, precision);
    if (auto* message = std::get_if<Message>(&made))
        ADD_FAILURE() << message->text;
    return std::get<DrawPool>(std::move(made));
}

// Formats the rounds in the order they were drawn, so that a whole draw can be compared in one
// step.
std::vector<std::string> lines(const RoundDraw& draw)
{
    std::vector<std::string> out;
    for (const DrawnRound& round : draw.rounds())
        out.push_back(roundline(round));
    return out;
}

TEST(DrawStream, WordsAndCommitmentOfAFixedSeed)
{
    EXPECT_EQ(commitmentof(seed), "630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd");
    // The stream is bound to the seed and to a key made from the pool, here without a roster
    // digest. Its words come in sequence, so the loop must read them in this order.
    DrawStream stream(seed, drawkey(DrawPool::list(eight), std::nullopt), 1, 2, false);
    // The fifth word is the first of the second block.
    const std::vector<std::uint64_t> words = {0xdca5a77307e7dcb7, 0xa981b7d82a152868, 0x2363e04770b3d3ef,
                                              0x0baf40885345172d, 0x4cb3ee4857e40d5f};
    for (const std::uint64_t word : words)
        EXPECT_EQ(stream.nextword(), word);
}

TEST(DrawSeedText, OnlySixtyFourHexDigits)
{
    EXPECT_EQ(hextext(seed), seedtext);
    EXPECT_EQ(parsehex32("000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F"), seed);
    // The 0x text, the one starting with g and the one starting with a blank are all 64 characters
    // long, so it is the characters that rule them out. Two others have only valid digits but are
    // 63 and 65 long.
    for (const char* text : {"", "xyz", "12345", "0x0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
                             "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1",
                             "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f0",
                             "g00102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
                             " 000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1"})
        EXPECT_FALSE(parsehex32(text).has_value()) << text;
}

TEST(RoundDraw, RoundsOfAFixedSeedAreExact)
{
    RoundDraw names(DrawPool::list(eight), seed, "1.5");
    // drawround returns a message only when it refuses, so a false result means that the round was
    // drawn. Three rounds of two leave 李四 and 周九 undrawn, which the verification test relies on.
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(names.drawround(2));
    EXPECT_EQ(lines(names), (std::vector<std::string>{"第1轮：吴十  张三", "第2轮：赵六  王五", "第3轮：孙八  钱七"}));

    // 10^12 + 1 values: the drawn ones are remembered, not the grid.
    RoundDraw fine(gridof("0", "1000000", "0.000001"), seed, "1.5");
    // Both ends belong to the grid: 1000000 / 0.000001 is 10^12 steps, hence one more value than
    // that.
    EXPECT_EQ(fine.pool().size(), 1000000000001u);
    ASSERT_FALSE(fine.drawround(3));
    ASSERT_FALSE(fine.drawround(3));
    EXPECT_EQ(lines(fine), (std::vector<std::string>{"第1轮：97515.045772  873586.598866  495878.033754",
                                                     "第2轮：578947.789318  229751.769507  696384.798125"}));

    // Whole numbers beyond 32 bits, printed exactly.
    RoundDraw whole(gridof("0", "10000000000000", "1"), seed, "1.5");
    ASSERT_FALSE(whole.drawround(2));
    EXPECT_EQ(lines(whole), (std::vector<std::string>{"第1轮：7027630829605  9974579141488"}));
}

TEST(RoundDraw, NoValueTwiceUntilAReset)
{
    const std::vector<std::string> ten = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    RoundDraw draw(DrawPool::list(ten), seed, "1.5");
    std::set<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        ASSERT_FALSE(draw.drawround(2));
        // insert reports false in second when the value is already in the set, so a repeat from
        // this round or an earlier one fails here.
        for (const std::string& value : draw.rounds().back().values)
            EXPECT_TRUE(seen.insert(value).second) << value;
    }
    EXPECT_EQ(draw.remaining(), 0u);
    EXPECT_EQ(lines(draw),
              (std::vector<std::string>{"第1轮：b  h", "第2轮：c  g", "第3轮：i  j", "第4轮：a  e", "第5轮：d  f"}));
    // Five rounds of two have used up all ten values, so even a single one is refused, with 0
    // available and 1 requested.
    EXPECT_EQ(draw.drawround(1)->text, std::string(capacityfirst) + "\r可生成随机数数量：0\r生成的随机数总数：1");

    // A reset puts all ten values back but keeps the rounds already drawn, so the numbering goes
    // on with 6 and values from before may come again.
    draw.reset();
    EXPECT_EQ(draw.remaining(), 10u);
    ASSERT_FALSE(draw.drawround(3));
    EXPECT_EQ(roundline(draw.rounds().back()), "第6轮：g  a  f");
    // The round carries the mark of the reset before it, because a later redraw has to put the
    // values back at the same point.
    EXPECT_TRUE(draw.rounds().back().afterreset);
    EXPECT_EQ(draw.remaining(), 7u);
}

TEST(RoundDraw, RefusesACountItCannotDraw)
{
    // Each case starts from eight names with one round of two drawn, so six remain and 7 is the
    // smallest count that is too large. Zero and negative counts get a warning instead of the
    // capacity error.
    const struct {
        const char* name;
        std::int64_t per;
        Message message;
    } cases[] = {
        {"zero", 0, {"警告", "每轮抽取数量必须大于0！", Icon::Warning, Buttons::Ok}},
        {"negative", -3, {"警告", "每轮抽取数量必须大于0！", Icon::Warning, Buttons::Ok}},
        {"more than remain",
         7,
         {"随机数生成出错", std::string(capacityfirst) + "\r可生成随机数数量：6\r生成的随机数总数：7", Icon::Error,
          Buttons::Ok}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RoundDraw draw(DrawPool::list(eight), seed, "1.5");
        ASSERT_FALSE(draw.drawround(2));
        // An empty optional never equals a message, so this also fails if the round is drawn after
        // all.
        EXPECT_EQ(draw.drawround(c.per), c.message);
        EXPECT_EQ(draw.rounds().size(), 1u); // nothing drawn
        EXPECT_EQ(draw.remaining(), 6u);
    }
}

TEST(RoundDraw, ManyNamesAllDrawnOnce)
{
    std::vector<std::string> names;
    for (int i = 0; i < 100000; ++i)
        names.push_back("名字 " + std::to_string(i));
    RoundDraw draw(DrawPool::list(names), seed, "1.5");
    ASSERT_FALSE(draw.drawround(60000));
    ASSERT_FALSE(draw.drawround(40000));
    std::set<std::string> seen;
    for (const DrawnRound& round : draw.rounds())
        seen.insert(round.values.begin(), round.values.end());
    // The two rounds ask for exactly 100000 values together, so finding every name in the set
    // means that none was drawn twice.
    EXPECT_EQ(seen, std::set<std::string>(names.begin(), names.end()));
}

// Over 2000 fixed seeds, the values of each round are counted: every value has
// the same chance in the first round, and again among those left in the second.
TEST(RoundDraw, EveryRemainingValueHasTheSameChance)
{
    const std::vector<std::string> ten = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    // One counter for each value: ten names for each of the two rounds, and the seven whole
    // numbers from -3 to 3.
    std::vector<std::size_t> first(10), second(10), grid(7);
    for (std::uint32_t k = 0; k < 2000; ++k) {
        // Seeds are hashes of "0" to "1999", so the counts are the same in every run and the test
        // cannot fail by chance.
        const DrawSeed s = sha256(std::to_string(k));
        RoundDraw draw(DrawPool::list(ten), s, "1.5");
        ASSERT_FALSE(draw.drawround(3));
        ASSERT_FALSE(draw.drawround(3));
        // drawn holds positions in the pool rather than texts, so they index the counters
        // directly.
        for (const std::uint64_t index : draw.rounds()[0].drawn)
            ++first[index];
        for (const std::uint64_t index : draw.rounds()[1].drawn)
            ++second[index];
        RoundDraw range(gridof("-3", "3", "1"), s, "1.5");
        ASSERT_FALSE(range.drawround(2));
        // Adding 3 maps -3 to 3 onto the counters 0 to 6.
        for (const std::string& value : range.rounds()[0].values)
            ++grid[static_cast<std::size_t>(std::stoi(value) + 3)];
    }
    // With equal chances a name is expected 2000 * 3 / 10 = 600 times in each round, and a grid
    // value 2000 * 2 / 7, about 571 times. The p value has to stay above the level for all three
    // sets of counts.
    for (const auto* counts : {&first, &second, &grid}) {
        const Fairness f = fairness(*counts);
        EXPECT_TRUE(f.applies);
        EXPECT_GT(f.p, fairnesslevel) << f.sentence;
    }
}

TEST(RoundLine, NamesStayWholeAndLineBreaksBecomeBlanks)
{
    DrawnRound round;
    round.number = 12;
    // CR LF together become one blank, and so does a lone CR or LF, even at the end. The blank
    // inside a name stays, while two blanks separate the values.
    round.values = {"Anna Li", "两\r\n行", "x\ny", "z\r"};
    EXPECT_EQ(roundline(round), "第12轮：Anna Li  两 行  x y  z ");
}

TEST(DrawPoolGrid, ChecksAsTheRangeWindow)
{
    // Each row breaks one rule: 1 is not a multiple of 0.3, and a step with 16 decimals needs more
    // than the 15 significant digits that can be shown apart.
    const struct {
        const char *minimum, *maximum, *precision;
        std::string message;
    } cases[] = {
        {"", "1", "1", "最小值不能为空！"},
        {"5", "3", "1", "最小值不可大于最大值！"},
        {"0", "1", "0", "精确度不能为0！"},
        {"0", "1", "0.3", "最小值和最大值必须能被精确度整除！"},
        {"0", "1", "0.0000000000000001", "不允许重复情况下，范围内的数值超过15位有效数字，显示后无法区分，生成出错！"},
    };
    for (const auto& c : cases) {
        auto made = DrawPool::grid(c.minimum, c.maximum, c.precision);
        ASSERT_TRUE(std::holds_alternative<Message>(made)) << c.message;
        EXPECT_EQ(std::get<Message>(made).text, c.message);
    }
    // This range is not refused with a message but by an exception that quotes the number of
    // values, 10^19 + 1, which is beyond a signed 64-bit integer.
    try {
        (void)DrawPool::grid("0", "1e19", "1");
        ADD_FAILURE() << "no ConversionError";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'10000000000000000001' is not a valid integer value");
    }
    // Value i is the minimum plus i steps. The grid has eleven values: index 1 is 0.00001, written
    // with an exponent, and index 10 is 0.0001, still written in full.
    const DrawPool small = gridof("0", "0.0001", "0.00001");
    EXPECT_EQ(small.value(1), "1E-5");
    EXPECT_EQ(small.value(10), "0.0001");
    EXPECT_EQ(gridof("-10", "10", "5").value(0), "-10");
    // Crossing zero must give a plain "0", and the fractions keep only the decimals they need: 2 /
    // 0.5 is 4 steps, so 5 values.
    const DrawPool halves = gridof("-1", "1", "0.5");
    ASSERT_EQ(halves.size(), 5u);
    std::vector<std::string> values;
    for (std::uint64_t i = 0; i < halves.size(); ++i)
        values.push_back(halves.value(i));
    EXPECT_EQ(values, (std::vector<std::string>{"-1", "-0.5", "0", "0.5", "1"}));
}

TEST(DrawPoolSet, CutAsTheEnumerationWindowCutsIt)
{
    // The window's hint text counts as empty input. Duplicates are dropped at their later places,
    // and values are compared as text, so 1, 01 and 1.0 stay three values.
    const struct {
        const char* set;
        std::vector<std::string> values; // empty: refused with the message
        std::string message;
    } cases[] = {
        {"", {}, "随机数集合不能为空！"},
        {"在这里输入随机数集合，各个随机数之间用空格隔开", {}, "随机数集合不能为空！"},
        {"a b\nc", {}, "随机数集合中不能含有换行符！"},
        {"红 绿 红 蓝 绿", {"红", "绿", "蓝"}, ""},
        {"a  b c", {"a"}, ""}, // cut short at the first empty piece, as the draw cuts it
        {"1 01 1.0", {"1", "01", "1.0"}, ""},
    };
    for (const auto& c : cases) {
        auto made = DrawPool::set(c.set);
        if (c.values.empty()) {
            ASSERT_TRUE(std::holds_alternative<Message>(made)) << c.set;
            EXPECT_EQ(std::get<Message>(made).text, c.message);
        } else {
            ASSERT_TRUE(std::holds_alternative<DrawPool>(made)) << c.set;
            EXPECT_EQ(std::get<DrawPool>(made).values(), c.values) << c.set;
        }
    }
}

// The eight names with one of them renamed.
std::vector<std::string> renamed(std::size_t index, const char* name)
{
    // Works on a copy, so the shared list stays as it is for other tests. The index is not checked
    // and must be below 8.
    std::vector<std::string> names = eight;
    names[index] = name;
    return names;
}

// The record of a draw of three rounds, changed one way at a time: every
// change to what the draw depends on, even to a name never drawn, shows.
TEST(VerifyDraw, ConsistentOnlyWhenNothingChanged)
{
    RoundDraw draw(DrawPool::list(eight), seed, "1.5");
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(draw.drawround(2));
    // Taken after three rounds of two, with a matching seed and commitment; every case below
    // starts from a copy of it.
    const DrawRecord original = drawrecord(draw);
    const Verification same = verifydraw(original);
    EXPECT_EQ(same.verdict, Verification::Verdict::Consistent);
    EXPECT_EQ(same.text, "一致");

    using V = Verification::Verdict;
    using Change = void (*)(DrawRecord&);
    // The rounds are redrawn in order and the first difference decides. A reset added to round 2
    // puts the first two names back, so 张三 can come again there; asking for 5 in round 3 fails
    // because only 8 - 4 = 4 names are left.
    const struct {
        const char* name;
        Change change;
        Verification expected;
    } cases[] = {
        {"a value of a result",
         [](DrawRecord& r) { r.rounds[1].values[1] = "李四"; },
         {V::RoundDiffers, 2, "第2轮不一致：记录为“赵六  李四”，重抽为“赵六  王五”"}},
        {"the order of a result",
         [](DrawRecord& r) { std::swap(r.rounds[2].values[0], r.rounds[2].values[1]); },
         {V::RoundDiffers, 3, "第3轮不一致：记录为“钱七  孙八”，重抽为“孙八  钱七”"}},
        {"the seed and its commitment",
         [](DrawRecord& r) {
             // With the commitment recomputed to match, the record passes that check and the new
             // seed shows only in the redrawn round 1. The next case changes the seed alone and
             // stops at the commitment, before any round is compared.
             r.seed = sha256("another seed");
             r.commitment = *parsehex32(commitmentof(r.seed));
         },
         {V::RoundDiffers, 1, "第1轮不一致：记录为“吴十  张三”，重抽为“吴十  周九”"}},
        {"the seed alone",
         [](DrawRecord& r) { r.seed = sha256("another seed"); },
         {V::Incomplete, 0, "抽取记录的承诺值与种子不符"}},
        {"a K",
         [](DrawRecord& r) { r.rounds[0].per = 3; },
         {V::RoundDiffers, 1, "第1轮不一致：记录为“吴十  张三”，重抽为“张三  赵六  吴十”"}},
        {"a K beyond the pool",
         [](DrawRecord& r) { r.rounds[2].per = 5; },
         {V::RoundDiffers, 3,
          "第3轮无法重抽：" + std::string(capacityfirst) + " 可生成随机数数量：4 生成的随机数总数：5"}},
        {"a name drawn",
         [](DrawRecord& r) { r.pool = DrawPool::list(renamed(3, "赵七")); },
         {V::RoundDiffers, 1, "第1轮不一致：记录为“吴十  张三”，重抽为“周九  赵七”"}},
        {"a name never drawn",
         [](DrawRecord& r) { r.pool = DrawPool::list(renamed(6, "周十")); },
         {V::RoundDiffers, 1, "第1轮不一致：记录为“吴十  张三”，重抽为“王五  李四”"}},
        {"a reset added",
         [](DrawRecord& r) { r.rounds[1].afterreset = true; },
         {V::RoundDiffers, 2, "第2轮不一致：记录为“赵六  王五”，重抽为“张三  周九”"}},
        {"a round left out",
         [](DrawRecord& r) { r.rounds.erase(r.rounds.begin()); },
         {V::RoundDiffers, 1, "第1轮不一致：记录为“赵六  王五”，重抽为“吴十  张三”"}},
        {"the program's version, which the draw does not depend on",
         [](DrawRecord& r) { r.program = "1.6"; },
         {V::Consistent, 0, "一致"}},
        {"a roster's digest added",
         [](DrawRecord& r) { r.roster = Digest{}; },
         {V::RoundDiffers, 1, "第1轮不一致：记录为“吴十  张三”，重抽为“吴十  赵六”"}},
        {"the format",
         [](DrawRecord& r) { r.format = "2"; },
         {V::Incomplete, 0, "抽取记录的格式版本“2”无法核验，此程序核验的格式版本为1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps the changes from adding up.
        DrawRecord changed = original;
        c.change(changed);
        const Verification v = verifydraw(changed);
        EXPECT_EQ(v.verdict, c.expected.verdict);
        // Rounds are numbered from 1 here, and 0 means that no round is to blame, as in the
        // consistent and incomplete verdicts.
        EXPECT_EQ(v.round, c.expected.round);
        EXPECT_EQ(v.text, c.expected.text);
    }
}

} // namespace
