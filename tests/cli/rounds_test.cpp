// SPDX-License-Identifier: GPL-3.0-or-later
// tavelko-cli rounds and verify: exact standard output, standard error and exit
// status, and the file a draw saves checked afterwards.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "runcli.h"

namespace {

using namespace tavelko::clitest;

// 64 hex digits, the form --seed takes. The fixed batches and the commitment below depend on this
// value, so changing a digit means recording them again.
const std::string seed = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
// The same line is expected for a set, a grid and a roster alike, so the commitment follows from
// the seed and not from what is drawn or how many.
const std::string commitment = "承诺：630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd\n";
const std::string seedline = "种子：" + seed + "\n";
// Eight distinct names, so the sizes in the tests are chosen against 8: 3 rounds of 2 leave two
// over, 1 round of 8 takes them all, and 3 rounds of 3 run short in the last.
const std::string eight = "张三 李四 王五 赵六 钱七 孙八 周九 吴十";

// googletest builds a new fixture for each test, so each gets its own folder and files of one test
// cannot reach another.
class Rounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/tavelko-rounds-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string path(const std::string& name) const { return folder + "/" + name; }
    // The stream is a temporary, closed at the end of its statement, so the bytes are on disk
    // before the path is handed to the tool. Writing a name again replaces the earlier contents.
    std::string put(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    // Returns the raw bytes, undecoded, so the GBK text and the CRLF line ends of a saved draw can
    // be compared as they are. A file that cannot be opened gives an empty string.
    static std::string get(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string folder;
};

TEST_F(Rounds, PrintsTheCommitmentTheRoundsAndTheSeed)
{
    const std::string roster = put("names.txt", "Anna Li\n张三\n李四\n王五\n");
    // Only the middle of the output differs by case. The grid has 1000000 / 0.000001 = 10^12 steps
    // plus its first point. Two blanks part the values of a round, which keeps a name with a
    // single blank inside it recognisable.
    const struct {
        const char* name;
        Args args;
        std::string rounds;
    } cases[] = {
        {"a set",
         {"rounds", "--set", eight, "--rounds", "3", "--per", "2", "--seed", seed},
         "第1轮：吴十  张三\n第2轮：赵六  王五\n第3轮：孙八  钱七\n"},
        {"a grid of 10^12 + 1 values",
         {"rounds", "--range", "0;1000000;0.000001", "--rounds", "2", "--per", "3", "--seed", seed},
         "第1轮：97515.045772  873586.598866  495878.033754\n第2轮：578947.789318  229751.769507  696384.798125\n"},
        {"a roster, names with blanks kept whole",
         {"rounds", "--roster", roster, "--rounds", "2", "--per", "2", "--seed", seed},
         "第1轮：Anna Li  王五\n第2轮：张三  李四\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ran ran = runcli(c.args);
        EXPECT_EQ(ran.out, commitment + c.rounds + seedline);
        EXPECT_EQ(ran.err, "");
        EXPECT_EQ(ran.status, 0);
    }
}

TEST_F(Rounds, WithoutASeedTheSeedIsNewAndMatchesItsCommitment)
{
    const Ran first = runcli({"rounds", "--set", eight, "--rounds", "1", "--per", "8"});
    const Ran second = runcli({"rounds", "--set", eight, "--rounds", "1", "--per", "8"});
    ASSERT_EQ(first.status, 0) << first.err;
    // The label is searched from the end because the seed is printed last, after the rounds.
    // size() counts UTF-8 bytes, 9 for these three characters, and the seed is the 64 digits after
    // them.
    const std::string drawnseed = first.out.substr(first.out.rfind("种子：") + std::string("种子：").size(), 64);
    // Holds even if both runs happen to draw the same order, since the outputs also carry their
    // seeds and commitments.
    EXPECT_NE(first.out, second.out);
    // The same seed given draws the same and shows the same commitment.
    EXPECT_EQ(runcli({"rounds", "--set", eight, "--rounds", "1", "--per", "8", "--seed", drawnseed}).out, first.out);
}

TEST_F(Rounds, RefusesWithExactMessages)
{
    const std::string empty = put("empty.txt", "");
    // 0x81 0x20 fits neither encoding: in GBK 0x81 opens a pair that 0x20 cannot close, and in
    // UTF-8 0x81 cannot start a character.
    const std::string neither = put("neither.txt", "张三\n\x81\x20\n");
    const std::string twice = put("twice.txt", "张三\n李四\n张三\n");
    // Shared start of the too-few-values message; each case adds its two counts. For 3 rounds of 3
    // from eight names, two rounds use 6, so the third finds 2 where it needs 3.
    const std::string capacity = "不允许重复情况下，可生成随机数数量小于生成的随机数总数，生成出错！\n";
    // Status 1 goes with a request that was understood but refused, a malformed seed included;
    // status 2 with a count that is no integer or a roster that cannot be decoded.
    const struct {
        const char* name;
        Args args;
        std::string err;
        int status;
    } cases[] = {
        {"a seed that is no number",
         {"rounds", "--set", eight, "--rounds", "1", "--per", "1", "--seed", "xyz"},
         "种子“xyz”不是64位十六进制数字，无法抽取\n",
         1},
        {"a seed one digit short",
         {"rounds", "--set", eight, "--rounds", "1", "--per", "1", "--seed", seed.substr(1)},
         "种子“" + seed.substr(1) + "”不是64位十六进制数字，无法抽取\n",
         1},
        {"K of 0", {"rounds", "--set", eight, "--rounds", "1", "--per", "0"}, "每轮抽取数量必须大于0！\n", 1},
        {"K negative", {"rounds", "--set", eight, "--rounds", "1", "--per", "-2"}, "每轮抽取数量必须大于0！\n", 1},
        {"K beyond what remains",
         {"rounds", "--set", eight, "--rounds", "3", "--per", "3"},
         capacity + "可生成随机数数量：2\n生成的随机数总数：3\n",
         1},
        {"K no number",
         {"rounds", "--set", eight, "--rounds", "1", "--per", "x"},
         "'x' is not a valid integer value.\n",
         2},
        {"no round", {"rounds", "--set", eight, "--rounds", "0", "--per", "1"}, "抽取轮数必须大于0！\n", 1},
        {"an empty set", {"rounds", "--set", "", "--rounds", "1", "--per", "1"}, "随机数集合不能为空！\n", 1},
        {"a reversed grid",
         {"rounds", "--range", "5;3;1", "--rounds", "1", "--per", "1"},
         "最小值不可大于最大值！\n",
         1},
        {"an empty roster",
         {"rounds", "--roster", empty, "--rounds", "1", "--per", "1"},
         "名单“" + empty + "”中没有名字\n",
         1},
        {"a roster in neither encoding",
         {"rounds", "--roster", neither, "--rounds", "1", "--per", "1"},
         "Cannot open file \"" + neither + "\". 文件既不是GBK编码也不是UTF-8编码，无法读取.\n",
         2},
        {"a set's value given twice is one",
         {"rounds", "--set", "1 1 2", "--rounds", "1", "--per", "3"},
         capacity + "可生成随机数数量：2\n生成的随机数总数：3\n",
         1},
        {"merged names",
         {"rounds", "--roster", twice, "--merge", "--rounds", "1", "--per", "3"},
         capacity + "可生成随机数数量：2\n生成的随机数总数：3\n",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ran ran = runcli(c.args);
        // Not even the commitment is printed for a refused draw.
        EXPECT_EQ(ran.out, "");
        EXPECT_EQ(ran.err, c.err);
        EXPECT_EQ(ran.status, c.status);
    }
    // Nothing is saved when the draw is refused.
    EXPECT_EQ(runcli({"rounds", "--set", eight, "--rounds", "1", "--per", "0", "--out", path("no.rand")}).status, 1);
    EXPECT_FALSE(std::filesystem::exists(path("no.rand")));
}

TEST_F(Rounds, ReportsRepeatedNamesAndKeepsThem)
{
    const std::string twice = put("twice.csv", "姓名\n张三\n李四\n张三\n");
    // Without --merge a repeated name is only reported on standard error: the draw still succeeds
    // and both entries stay in it.
    const Ran ran = runcli({"rounds", "--roster", twice, "--rounds", "1", "--per", "3", "--seed", seed});
    EXPECT_EQ(ran.err, "名字“张三”出现2次\n");
    EXPECT_EQ(ran.status, 0);
}

TEST_F(Rounds, CommandLinesItDoesNotTake)
{
    // Each row breaks one rule of the command line, such as two sources at once, a missing count,
    // or a roster option used with --set. Status 64, the usual EX_USAGE, keeps these apart from
    // refused draws (1) and unreadable files (2).
    for (const Args& args : {
             Args{"rounds", "--set", "a b", "--range", "1;2;1", "--rounds", "1", "--per", "1"},
             Args{"rounds", "--set", "a b", "--rounds", "1"},
             Args{"rounds", "--set", "a b", "--per", "1"},
             Args{"rounds", "--set", "a b", "--rounds", "1", "--per", "1", "--out", "x.txt"},
             Args{"rounds", "--set", "a b", "--rounds", "1", "--per", "1", "--merge"},
             Args{"rounds", "--roster", "a.txt", "--rounds", "1", "--per", "1", "--column", "0"},
             Args{"rounds", "--set", "a b", "--rounds", "1", "--per", "1", "--encoding", "utf-8"},
             Args{"verify"},
             Args{"verify", "a.rand", "b.rand"},
         }) {
        const Ran ran = runcli(args);
        EXPECT_EQ(ran.status, 64) << args.size();
        EXPECT_EQ(ran.out, "");
    }
}

TEST_F(Rounds, SavedDrawVerifiesUntilChanged)
{
    const std::string file = path("draw.rand");
    // Same seed, set and sizes as the first case of PrintsTheCommitmentTheRoundsAndTheSeed, so the
    // first saved round must be the one expected there.
    const Ran drawn = runcli({"rounds", "--set", eight, "--rounds", "3", "--per", "2", "--seed", seed, "--out", file});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const std::string saved = get(file);
    // GBK: "第1轮：吴十  张三" as the first record line.
    EXPECT_NE(saved.find("[main]\r\nmode=ljmode\r\n[recordline]\r\nlinecount=3\r\n1=\xB5\xDA"
                         "1\xC2\xD6\xA3\xBA"
                         "\xCE\xE2\xCA\xAE  \xD5\xC5\xC8\xFD\r\n"),
              std::string::npos);
    const Ran same = runcli({"verify", file});
    EXPECT_EQ(same.out, "一致\n");
    EXPECT_EQ(same.err, "");
    EXPECT_EQ(same.status, 0);

    // Edits a fresh copy of the saved bytes, so changes do not add up from call to call. Only the
    // first match is replaced; if there is none, the expectation fails and the file is verified
    // unchanged.
    const auto changed = [&](const std::string& from, const std::string& to) {
        std::string text = saved;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        put("changed.rand", at == std::string::npos ? text : text.replace(at, from.size(), to));
        return runcli({"verify", path("changed.rand")});
    };
    // A size of 3 redraws the whole round instead of adding a name to the old two, so the order
    // differs as well. Round 2 would then lack a name its record holds, yet only round 1 is
    // reported.
    const Ran differs = changed("per.1=2", "per.1=3");
    EXPECT_EQ(differs.out, "");
    EXPECT_EQ(differs.err, "第1轮不一致：记录为“吴十  张三”，重抽为“张三  赵六  吴十”\n");
    // 1 means the file was read and its draw does not match; the cases below give 2 because there
    // is nothing complete to redraw from.
    EXPECT_EQ(differs.status, 1);
    const Ran missing = changed("[rounddraw]", "[other]");
    EXPECT_EQ(missing.err, "文件中没有抽取记录（[rounddraw]节）\n");
    EXPECT_EQ(missing.status, 2);
    // Renaming the key leaves the section in place, which tests a missing entry apart from a
    // missing section.
    const Ran noseed = changed("seed=", "seeds=");
    EXPECT_EQ(noseed.err, "抽取记录缺少seed项\n");
    EXPECT_EQ(noseed.status, 2);

    const Ran nofile = runcli({"verify", path("none.rand")});
    EXPECT_EQ(nofile.err, "Cannot open file \"" + path("none.rand") + "\". No such file or directory.\n");
    EXPECT_EQ(nofile.status, 2);
}

} // namespace
