// SPDX-License-Identifier: GPL-3.0-or-later
// tavelko-cli freq and export: exact standard output, standard error, exit
// status and written bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <stdlib.h>

#include "commandline.h"
#include "runcli.h"
#include "texts.h"

namespace {

using namespace tavelko;
using namespace tavelko::clitest;

const std::string bom = "\xEF\xBB\xBF";

class FreqExport : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tavelko-freq-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string put(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string get(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // tavelko-cli with the record on standard input.
    Ran withinput(const std::string& record, const Args& args)
    {
        const std::string input = put("stdin", record);
        return runcli(args, {.stdinpath = input.c_str()});
    }
    std::string folder;
};

// n copies of the value.
std::string repeated(const std::string& value, int n)
{
    std::string record;
    for (int k = 0; k < n; ++k)
        record += value + "  ";
    return record;
}

TEST_F(FreqExport, FreqPrintsTheTable)
{
    const struct {
        const char* name;
        std::string record;
        Args args;
        std::string out;
        std::string err = {};
    } cases[] = {
        {"by value", "3  1  2  3  2  3  ", {"freq"}, "1\t1\t0.1667\n2\t2\t0.3333\n3\t3\t0.5000\n"},
        {"by count", "3  1  2  3  2  \r\n3  ", {"freq", "--by", "count"}, "3\t3\t0.5000\n2\t2\t0.3333\n1\t1\t0.1667\n"},
        {"numbers as numbers", "10  9  -1  ", {"freq"}, "-1\t1\t0.3333\n9\t1\t0.3333\n10\t1\t0.3333\n"},
        {"empty record", "", {"freq"}, ""},
        {"tuples with positions",
         "(1,a)  (2,a)  ",
         {"freq"},
         "(1,a)\t1\t0.5000\n(2,a)\t1\t0.5000\n\n第1维\n1\t1\t0.5000\n2\t1\t0.5000\n\n第2维\na\t2\t1.0000\n"},
        {"fair: too few",
         "1  2  ",
         {"freq", "--fair"},
         "1\t1\t0.5000\n2\t1\t0.5000\n" + std::string(text::fairtoofew) + "\n"},
        {"fair: one value",
         repeated("7", 5),
         {"freq", "--fair"},
         "7\t5\t1.0000\n" + std::string(text::faironevalue) + "\n"},
        // χ² = 10 with df = 2: p = exp(−5).
        {"fair: uneven",
         repeated("1", 10) + repeated("2", 20) + repeated("3", 30),
         {"freq", "--fair"},
         "1\t10\t0.1667\n2\t20\t0.3333\n3\t30\t0.5000\n分布明显不均匀（p = 0.006738）\n"},
        {"fair: even",
         repeated("a", 10) + repeated("b", 10),
         {"freq", "--fair"},
         "a\t10\t0.5000\nb\t10\t0.5000\n没有证据表明分布不均匀（p = 1.000）\n"},
        // The CSV stays clean: the sentence goes to standard error.
        {"csv with fair",
         "b  a,1  b  ",
         {"freq", "--csv", "--by", "count", "--fair"},
         bom + "value,count,share\r\nb,2,0.6667\r\n\"a,1\",1,0.3333\r\n",
         std::string(text::fairtoofew) + "\n"},
    };
    for (const auto& c : cases) {
        const Ran ran = withinput(c.record, c.args);
        EXPECT_EQ(ran.out, c.out) << c.name;
        EXPECT_EQ(ran.err, c.err) << c.name;
        EXPECT_EQ(ran.status, 0) << c.name;
    }
}

TEST_F(FreqExport, FreqReadsARecordFile)
{
    const std::string file = put("draws.txt", "5  6  \r\n5  ");
    const Ran ran = runcli({"freq", "--in", file});
    EXPECT_EQ(ran.out, "5\t2\t0.6667\n6\t1\t0.3333\n");
    EXPECT_EQ(ran.status, 0);

    const Ran other = runcli({"freq", "--in", put("draws.doc", "5  ")});
    EXPECT_EQ(other.out, "");
    EXPECT_EQ(other.err, std::string(text::onlyreadrandtxt) + "\n");
    EXPECT_EQ(other.status, 1);
}

TEST_F(FreqExport, UsageErrors)
{
    const std::string in = put("r.txt", "1  ");
    const Args cases[] = {
        {"freq", "--by", "number"},
        {"freq", "--fair", "--fair"},
        {"freq", "extra"},
        {"export", "--in", in, folder + "/o.csv"},                     // no format
        {"export", "--in", in, "--csv", "--xlsx", folder + "/o.csv"},  // two formats
        {"export", "--csv", folder + "/o.csv"},                        // no record
        {"export", "--in", in, "--csv"},                               // no file to write
        {"export", "--in", in, "--csv", folder + "/a", folder + "/b"}, // two files
    };
    for (const Args& args : cases) {
        const Ran ran = runcli(args);
        EXPECT_EQ(ran.status, 64) << args[1] << " " << args.size();
        EXPECT_EQ(ran.err, std::string(cli::usage) + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "/o.csv"));
}

TEST_F(FreqExport, ExportWritesCsv)
{
    const std::string in = put("r.txt", "(1,a,b)  (2,\"x\")\r\n");
    const Ran ran = runcli({"export", "--csv", folder + "/out.csv", "--in", in});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(get(folder + "/out.csv"), bom + "1,a,b\r\n2,\"\"\"x\"\"\",\r\n");
}

TEST_F(FreqExport, ExportFailureNamesTheFile)
{
    const std::string in = put("r.txt", "1  ");
    const std::string out = folder + "/missing/out.csv";
    const Ran ran = runcli({"export", "--in", in, "--csv", out});
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.err, "Cannot create file \"" + out + "\". No such file or directory.\n");
}

TEST_F(FreqExport, ExportXlsx)
{
    const std::string in = put("r.txt", "1  a  ");
    const std::string out = folder + "/out.xlsx";
    const Ran ran = runcli({"export", "--in", in, "--xlsx", out});
    if (cli::canwritexlsx()) {
        EXPECT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(get(out).substr(0, 2), "PK"); // a zip archive; its cells are read back in storage's tests
    } else {
        EXPECT_EQ(ran.status, 2);
        EXPECT_EQ(ran.err, std::string(cli::noxlsx) + ".\n");
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

} // namespace
