// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded batches of tavelko-cli: for a table of requests and seeds, the exact
// bytes each draw printed when it was recorded, kept in golden/draws.txt. Any
// change to the draws, their order or their texts shows up here.
//
// Small batches are kept byte for byte; large ones as their length and SHA-256.
//
// To record the file anew from the tool as it is now (only when a change of the
// batches is intended), run the test binary itself, not through ctest:
//   TAVELKO_WRITE_GOLDEN=1 <build>/bin/tavelko_golden_tests
// It rewrites tests/cli/golden/draws.txt in the source tree and then checks it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QCryptographicHash>

#include <gtest/gtest.h>

#include "configstore.h"
#include "runcli.h"

namespace {

using namespace tavelko;
using namespace tavelko::clitest;

// One request of the table; every seed of its kind is drawn for it. @STORE@ in an
// argument stands for the configuration store the test writes.
struct Request {
    std::string name;
    Args args;
    bool hashed = false; // large: kept as length and SHA-256
};

constexpr std::uint64_t smallseeds[] = {0, 1, 42, 4294967295u, 18446744073709551615u};
constexpr std::uint64_t largeseeds[] = {1, 42, 4294967295u};

constexpr std::string_view storeplaceholder = "@STORE@";

// The saved configurations draw --saved reads: one per mode, with and without
// repeats, line mode on and off.
const std::vector<storage::SavedConfiguration> savedconfigs = {
    {"整数", "范围模式", "(1;100;1)%(30)%(允许重复;换行记录)"},
    {"无重复小数", "范围模式", "(-1;1;0.01)%(30)%(;)"},
    {"水果", "列举模式", "(苹果 香蕉 橘子 葡萄 西瓜)%(30)%(允许重复;)"},
    {"元组", "多维模式",
     "(3)%(<1*范围类型*{1;50;1}*不允许>!<2*列举类型*{红 绿 蓝}*允许>!<3*范围类型*{0;1;0.25}*允许>)%(20)%(换行记录)"},
};

std::string numbers(int first, int last)
{
    std::string set;
    for (int i = first; i <= last; ++i)
        set += (i > first ? " " : "") + std::to_string(i);
    return set;
}

const std::string branches = "甲 乙 丙 丁 戊 己 庚 辛 壬 癸 子 丑 寅 卯 辰 巳 午 未 申 酉 戌 亥";
const std::string greek = "alpha beta gamma delta epsilon zeta eta theta iota kappa";
const std::string tenwords = "w0 w1 w2 w3 w4 w5 w6 w7 w8 w9";

std::vector<Request> requests()
{
    std::vector<Request> table = {
        // Whole grids, with and without repeats; a whole grid drawn entire.
        {"range_whole", {"range", "--min", "1", "--max", "100", "--count", "30"}},
        {"range_whole_norepeat", {"range", "--min", "1", "--max", "100", "--count", "30", "--no-repeat"}},
        {"range_whole_norepeat_entire_grid", {"range", "--min", "-10", "--max", "10", "--count", "21", "--no-repeat"}},
        {"range_whole_step_1000",
         {"range", "--min", "0", "--max", "2000000000", "--precision", "1000", "--count", "30"}},
        // Negative ranges and ranges across zero.
        {"range_negative", {"range", "--min", "-1000", "--max", "-1", "--count", "30"}},
        {"range_negative_norepeat", {"range", "--min", "-50", "--max", "-20", "--count", "25", "--no-repeat"}},
        {"range_across_zero", {"range", "--min", "-5", "--max", "5", "--count", "40"}},
        {"range_across_zero_norepeat", {"range", "--min", "-100", "--max", "100", "--count", "30", "--no-repeat"}},
        // Decimal grids.
        {"range_tenths", {"range", "--min", "0", "--max", "10", "--precision", "0.1", "--count", "40"}},
        {"range_tenths_norepeat_entire_grid",
         {"range", "--min", "0", "--max", "1", "--precision", "0.1", "--count", "11", "--no-repeat"}},
        {"range_thousandths", {"range", "--min", "-5", "--max", "5", "--precision", "0.001", "--count", "40"}},
        {"range_thousandths_norepeat",
         {"range", "--min", "-5", "--max", "5", "--precision", "0.001", "--count", "30", "--no-repeat"}},
        {"range_quarters", {"range", "--min", "-1.5", "--max", "1.5", "--precision", "0.25", "--count", "40"}},
        {"range_quarters_norepeat_entire_grid",
         {"range", "--min", "-1.5", "--max", "1.5", "--precision", "0.25", "--count", "13", "--no-repeat"}},
        {"range_1e-5", {"range", "--min", "0", "--max", "0.001", "--precision", "1e-5", "--count", "40"}},
        {"range_1e-5_norepeat_entire_grid",
         {"range", "--min", "0", "--max", "0.0001", "--precision", "0.00001", "--count", "11", "--no-repeat"}},
        {"range_1e-5_wide", {"range", "--min", "-10000", "--max", "10000", "--precision", "0.00001", "--count", "30"}},
        // The full 32-bit range and large values.
        {"range_full_32_bits", {"range", "--min", "-2147483648", "--max", "2147483647", "--count", "30"}},
        {"range_full_32_bits_norepeat",
         {"range", "--min", "-2147483648", "--max", "2147483647", "--count", "30", "--no-repeat"}},
        {"range_top_of_32_bits", {"range", "--min", "2000000000", "--max", "2147483647", "--count", "30"}},
        {"range_exponent_bounds", {"range", "--min", "1e9", "--max", "2e9", "--count", "30"}},
        // Enumerations of words, Chinese words and numbers.
        {"enum_words", {"enum", "--set", "alpha beta gamma delta epsilon", "--count", "30"}},
        {"enum_words_norepeat_entire_set", {"enum", "--set", greek, "--count", "10", "--no-repeat"}},
        {"enum_chinese", {"enum", "--set", "苹果 香蕉 橘子 葡萄 西瓜", "--count", "30"}},
        {"enum_chinese_norepeat", {"enum", "--set", branches, "--count", "20", "--no-repeat"}},
        {"enum_numbers", {"enum", "--set", "1 2 3 5 8 13 21 34 55 89", "--count", "40"}},
        {"enum_numbers_norepeat", {"enum", "--set", numbers(1, 30), "--count", "25", "--no-repeat"}},
        {"enum_repeated_values_norepeat", {"enum", "--set", "a b a c b d", "--count", "4", "--no-repeat"}},
        // Tuples.
        {"dim_range_enum_decimal",
         {"dim", "--range", "1;6;1", "--enum", "a b c", "--range", "0;1;0.1", "--count", "20"}},
        {"dim_norepeat_first", {"dim", "--range", "1;30;1", "--no-repeat", "1", "--enum", "红 绿 蓝", "--count", "25"}},
        {"dim_norepeat_both",
         {"dim", "--range", "-5;5;0.25", "--enum", branches, "--no-repeat", "1", "--no-repeat", "2", "--count", "20"}},
        {"dim_full_32_bits_norepeat",
         {"dim", "--range", "-2147483648;2147483647;1", "--range", "0;0.001;0.00001", "--no-repeat", "1", "--count",
          "20"}},
        // Configurations: saved ones by number and by name, and configuration texts.
        // Line mode changes the record, not the batch.
        {"draw_saved_range_linemode", {"draw", "--saved", "1", "--store", std::string(storeplaceholder)}},
        {"draw_saved_range_norepeat", {"draw", "--saved", "无重复小数", "--store", std::string(storeplaceholder)}},
        {"draw_saved_enum", {"draw", "--store", std::string(storeplaceholder), "--saved", "3"}},
        {"draw_saved_dim_linemode", {"draw", "--saved", "元组", "--store", std::string(storeplaceholder)}},
        {"draw_text_range_continuous", {"draw", "--mode", "range", "--config", "(1;100;1)%(30)%(允许重复;)"}},
        {"draw_text_range_linemode", {"draw", "--mode", "range", "--config", "(1;100;1)%(30)%(允许重复;换行记录)"}},
        {"draw_text_enum_norepeat", {"draw", "--mode", "enum", "--config", "(" + branches + ")%(20)%(;换行记录)"}},
        {"draw_text_dim",
         {"draw", "--mode", "dim", "--config",
          "(2)%(<1*范围类型*{-2147483648;2147483647;1}*不允许>!<2*列举类型*{a b c}*允许>)%(20)%()"}},
    };
    // Large batches: the main draws at 100000 and 1000000 values, the others at 100000.
    for (const char* count : {"100000", "1000000"}) {
        const std::string n = count;
        const std::vector<Request> large = {
            {"range_" + n, {"range", "--min", "1", "--max", "1000000", "--count", n}, true},
            {"range_" + n + "_norepeat",
             {"range", "--min", "1", "--max", "1000000", "--count", n, "--no-repeat"},
             true},
            {"enum_" + n, {"enum", "--set", tenwords, "--count", n}, true},
            {"dim_" + n,
             {"dim", "--range", "1;1000000;1", "--range", "0;1;0.001", "--enum", tenwords, "--count", n},
             true},
        };
        table.insert(table.end(), large.begin(), large.end());
    }
    const std::vector<Request> others = {
        {"range_100000_thousandths",
         {"range", "--min", "0", "--max", "1000", "--precision", "0.001", "--count", "100000"},
         true},
        {"dim_100000_norepeat",
         {"dim", "--range", "1;1000000;1", "--no-repeat", "1", "--range", "0;1;0.001", "--enum", tenwords, "--count",
          "100000"},
         true},
        // Few values from a huge grid: the no-repeat draw that redraws on a repeat.
        {"range_full_32_bits_100000_norepeat",
         {"range", "--min", "-2147483648", "--max", "2147483647", "--count", "100000", "--no-repeat"},
         true},
    };
    table.insert(table.end(), others.begin(), others.end());
    return table;
}

// One draw of the table: a request with one seed.
struct Row {
    const Request* request;
    std::uint64_t seed;
};

const std::vector<Request>& table()
{
    static const std::vector<Request> all = requests();
    return all;
}

std::vector<Row> rows(bool hashed)
{
    std::vector<Row> result;
    for (const Request& request : table()) {
        if (request.hashed != hashed)
            continue;
        if (hashed)
            for (const std::uint64_t seed : largeseeds)
                result.push_back({&request, seed});
        else
            for (const std::uint64_t seed : smallseeds)
                result.push_back({&request, seed});
    }
    return result;
}

// The file's text forms. A quoted text is the bytes between double quotes, with
// \" \\ \n \r \t and \xHH for other control bytes; every other byte, UTF-8
// included, stands for itself.
std::string escaped(std::string_view bytes)
{
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string unescaped(std::string_view text)
{
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        throw std::runtime_error("not a quoted text: " + std::string(text));
    std::string bytes;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        if (++i + 1 >= text.size())
            throw std::runtime_error("a quoted text ends in a backslash");
        switch (text[i]) {
        case 'n': bytes += '\n'; break;
        case 'r': bytes += '\r'; break;
        case 't': bytes += '\t'; break;
        case 'x':
            if (i + 3 >= text.size())
                throw std::runtime_error("a short \\x escape");
            bytes += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
            break;
        default: bytes += text[i];
        }
    }
    return bytes;
}

// The arguments on one line: plain where a word is plain, quoted otherwise.
std::string argline(const Args& args)
{
    std::string line;
    for (const std::string& arg : args) {
        const bool plain = !arg.empty() && arg.find(' ') == std::string::npos && escaped(arg) == '"' + arg + '"';
        line += (line.empty() ? "" : " ") + (plain ? arg : escaped(arg));
    }
    return line;
}

std::string sha256(const std::string& bytes)
{
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), QCryptographicHash::Sha256);
    return digest.toHex().toStdString();
}

// A block of the file: what one row printed when it was recorded.
struct Golden {
    std::string args;
    std::string out;    // small rows
    std::string length; // large rows
    std::string hash;
};

using Key = std::pair<std::string, std::uint64_t>; // request name, seed

std::map<Key, Golden> readgolden(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::map<Key, Golden> blocks;
    std::string name, line;
    Golden block;
    std::optional<std::uint64_t> seed;
    const auto close = [&] {
        if (name.empty())
            return;
        if (!seed)
            throw std::runtime_error("no seed in block " + name);
        if (!blocks.emplace(Key{name, *seed}, block).second)
            throw std::runtime_error("block " + name + " seed " + std::to_string(*seed) + " twice");
        name.clear();
        block = {};
        seed.reset();
    };
    while (std::getline(file, line)) {
        if (line.empty() || line.starts_with('#'))
            continue;
        if (line.starts_with('[') && line.ends_with(']')) {
            close();
            name = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t colon = line.find(": ");
        if (name.empty() || colon == std::string::npos)
            throw std::runtime_error("stray line: " + line);
        const std::string key = line.substr(0, colon), value = line.substr(colon + 2);
        if (key == "args")
            block.args = value;
        else if (key == "seed")
            seed = std::stoull(value);
        else if (key == "out")
            block.out = unescaped(value);
        else if (key == "length")
            block.length = value;
        else if (key == "sha256")
            block.hash = value;
        else
            throw std::runtime_error("unknown key: " + key);
    }
    close();
    return blocks;
}

class GoldenDraws : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/tavelko-golden-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        storage::saveconfigs(folder + "/config.ini", savedconfigs);
        const char* write = std::getenv("TAVELKO_WRITE_GOLDEN");
        if (write && std::string_view(write) == "1")
            writegolden();
        golden = readgolden(TAVELKO_GOLDEN);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder); }

    // The row's command line as it is run: its seed last, the store filled in.
    static Args commandline(const Row& row)
    {
        Args args = row.request->args;
        for (std::string& arg : args)
            if (arg == storeplaceholder)
                arg = folder + "/config.ini";
        args.push_back("--seed");
        args.push_back(std::to_string(row.seed));
        return args;
    }

    // Draws a row as the table asks, checking that the draw succeeded.
    static std::string drawn(const Row& row)
    {
        const Ran ran = runcli(commandline(row));
        EXPECT_EQ(ran.err, "");
        EXPECT_EQ(ran.status, 0);
        return ran.out;
    }

    // The recorded block of a row, or a failure naming what is missing.
    static const Golden* recorded(const Row& row)
    {
        const auto found = golden.find({row.request->name, row.seed});
        if (found == golden.end()) {
            ADD_FAILURE() << "no recorded batch; record the file anew (see the top of golden_test.cpp)";
            return nullptr;
        }
        EXPECT_EQ(found->second.args, argline(row.request->args)) << "the request changed since it was recorded";
        return &found->second;
    }

    static void writegolden()
    {
        std::ostringstream text;
        text << "# Batches tavelko-cli printed for these requests, each with the seed given.\n"
                "# Written by tests/cli/golden_test.cpp (TAVELKO_WRITE_GOLDEN=1); the test keeps them.\n"
                "# A block: [request], args: (without --seed; @STORE@ is the test's store), seed:,\n"
                "# then out: the exact bytes as a quoted text (\\\" \\\\ \\n \\r \\t \\xHH escaped,\n"
                "# other bytes as they are), or length: and sha256: of the bytes of a large batch.\n";
        for (const bool hashed : {false, true}) {
            for (const Row& row : rows(hashed)) {
                const std::string out = drawn(row);
                text << "\n[" << row.request->name << "]\nargs: " << argline(row.request->args)
                     << "\nseed: " << row.seed << "\n";
                if (hashed)
                    text << "length: " << out.size() << "\nsha256: " << sha256(out) << "\n";
                else
                    text << "out: " << escaped(out) << "\n";
            }
        }
        // Whole or not at all: a new file beside the old, then renamed over it.
        const std::string path = TAVELKO_GOLDEN, fresh = path + ".new" + std::to_string(getpid());
        std::ofstream(fresh, std::ios::binary) << text.str();
        std::filesystem::rename(fresh, path);
    }

    static inline std::string folder;
    static inline std::map<Key, Golden> golden;
};

TEST_F(GoldenDraws, SmallBatchesKeepEveryByte)
{
    for (const Row& row : rows(false)) {
        SCOPED_TRACE(row.request->name + " --seed " + std::to_string(row.seed));
        if (const Golden* expected = recorded(row)) {
            EXPECT_EQ(drawn(row), expected->out);
        }
    }
}

TEST_F(GoldenDraws, LargeBatchesKeepTheirLengthAndHash)
{
    for (const Row& row : rows(true)) {
        SCOPED_TRACE(row.request->name + " --seed " + std::to_string(row.seed));
        if (const Golden* expected = recorded(row)) {
            const std::string out = drawn(row);
            EXPECT_EQ(std::to_string(out.size()), expected->length);
            EXPECT_EQ(sha256(out), expected->hash);
        }
    }
}

// The file holds a block for every row and nothing else, so that no row can
// drop out of the check unnoticed.
TEST_F(GoldenDraws, TheFileHoldsExactlyTheTable)
{
    std::set<Key> wanted;
    for (const bool hashed : {false, true})
        for (const Row& row : rows(hashed))
            wanted.insert({row.request->name, row.seed});
    const auto named = [](const Key& key) { return key.first + " --seed " + std::to_string(key.second); };
    for (const Key& key : wanted)
        EXPECT_TRUE(golden.contains(key)) << "not in the file: " << named(key);
    for (const auto& [key, block] : golden)
        EXPECT_TRUE(wanted.contains(key)) << "in the file but not in the table: " << named(key);
}

} // namespace
