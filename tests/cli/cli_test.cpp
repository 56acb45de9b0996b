// SPDX-License-Identifier: GPL-3.0-or-later
// tavelko-cli as a user meets it: arguments in, exact standard output, standard
// error and exit status out.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commandline.h"
#include "configstore.h"
#include "dimension.h"
#include "errors.h"
#include "generators.h"
#include "message.h"
#include "random.h"
#include "recordtext.h"
#include "runcli.h"
#include "texts.h"

namespace {

using namespace tavelko;
using namespace tavelko::clitest;

// Ends an expected text with a newline. The tests compare whole streams with EXPECT_EQ, so this
// newline is part of what is checked: a message printed without it, or with a second one, fails
// the test.
std::string line(std::string_view text)
{
    return std::string(text) + "\n";
}

std::string capacitylines(std::string_view capacity, std::string_view requested)
{
    // Builds the three-line refusal of a no-repeat draw that asks for more values than there are.
    // For minimum 1, maximum 2 and precision 0.1 the grid holds (2 - 1) / 0.1 + 1 = 11 values, so
    // a request for 12 is expected to print 11 as the capacity and 12 as the request. Both numbers
    // are passed as text, written by hand in each case and never computed here.
    return line(text::capacityfirst) + line(std::string(text::capacitylabel) + std::string(capacity))
           + line(std::string(text::requestedlabel) + std::string(requested));
}

// The capacity message of dimension k, line by line.
std::string dimcapacitylines(std::string_view k, std::string_view type, std::string_view capacity,
                             std::string_view requested, std::string_view detail)
{
    // Dimensions are numbered from 1 in the order they stand on the command line, so in "--enum a
    // --range 0;1;0.1 --no-repeat 2" the failing one is the second. The detail line differs by
    // type: minimum, maximum and precision for a range, the set itself for an enumeration,
    // shortened when the set is long.
    return line(text::capacityfirst) + line("出错位置：第" + std::string(k) + "维")
           + line("生成类型：" + std::string(type)) + line(std::string(text::capacitylabel) + std::string(capacity))
           + line(std::string(text::requestedlabel) + std::string(requested)) + line(detail);
}

// "词1 词2 … 词N"
std::string words(int n)
{
    // The blank goes before each word except the first, so nothing trails the last one and
    // words(3) is exactly "词1 词2 词3". The long-set case relies on this twice: words(5000) is the
    // set passed in, and words(52) is the part of it that the message is expected to show before
    // its ellipsis.
    std::string set;
    for (int i = 1; i <= n; ++i)
        set += (i > 1 ? " 词" : "词") + std::to_string(i);
    return set;
}

// The error box text of a failure, written by hand: the failure's text and its full stop.
std::string failurelines(std::string_view pattern, std::string_view value)
{
    // This full stop sets the conversion failures, which exit with 2, apart from the check
    // messages, which exit with 1 and are built with line() alone. The value may be empty, as when
    // a configuration gives its dimension count as "()".
    return line(fill(pattern, value) + ".");
}

// A tool built with AddressSanitizer, as this test and tavelko-cli are in the same build,
// reserves terabytes of address space for its shadow memory: no address-space limit
// leaves it room to start.
#if defined(__SANITIZE_ADDRESS__)
#define TAVELKO_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVELKO_ADDRESS_SANITIZER
#endif
#endif
#ifdef TAVELKO_ADDRESS_SANITIZER
// GCC defines __SANITIZE_ADDRESS__, while Clang answers through __has_feature. That query needs
// its own nested #if, since a preprocessor without __has_feature could not parse the call even
// behind a defined() test on the same line. The macro ends up as a constant so that the tests can
// use a plain if and their bodies are compiled in both kinds of build.
constexpr bool addresssanitizer = true;
#else
constexpr bool addresssanitizer = false;
#endif
const char* const nolimitunderasan = "an address-space limit cannot hold a tool built with AddressSanitizer";

// What a usage error prints on standard error, and what --help prints first.
const std::string usageline =
    "usage: tavelko-cli range --min A --max B [--precision P] --count N [--no-repeat] [--seed S]\n"
    "       tavelko-cli enum --set TEXT --count N [--no-repeat] [--seed S]\n"
    "       tavelko-cli dim [--range 'MIN;MAX;PRECISION' | --enum 'SET']... [--no-repeat K]... --count N [--seed S]\n"
    "       tavelko-cli read FILE [--print-mode] [--encoding auto|gbk|utf-8]\n"
    "       tavelko-cli write FILE --mode range|enum|dim [--encoding gbk|utf-8]\n"
    "       tavelko-cli config list [--store PATH]\n"
    "       tavelko-cli draw --saved NAME-OR-NUMBER [--store PATH] [--seed S]\n"
    "       tavelko-cli draw --mode range|enum|dim --config TEXT [--seed S]\n"
    "       tavelko-cli dedupe [IO]\n"
    "       tavelko-cli join [IO]\n"
    "       tavelko-cli stats [--in FILE]\n"
    "       tavelko-cli breaklines --per N [IO]\n"
    "       tavelko-cli replace --kind one|range|set --content C [--to R] --once|--all [IO]\n"
    "       tavelko-cli filter --cond between|eq|gt|lt|ge|le|in --text C --keep|--remove [IO]\n"
    "       tavelko-cli sort --by number|chars --asc|--desc [IO]\n"
    "       tavelko-cli freq [--in FILE] [--by value|count] [--csv] [--fair [--range 'MIN;MAX;PRECISION' | --set "
    "'SET']]\n"
    "       tavelko-cli export --in FILE --csv|--xlsx OUT\n"
    "       tavelko-cli rounds --set TEXT|--roster FILE [--column N] [--merge]|--range 'MIN;MAX;PRECISION' --rounds R "
    "--per K [--seed S] [--out FILE.rand [--encoding gbk|utf-8]]\n"
    "       tavelko-cli verify FILE.rand\n"
    "       tavelko-cli --help\n"
    "       tavelko-cli --version\n"
    "       IO: [--in FILE] [--out FILE --mode range|enum|dim]\n";
// Objects of one source file are initialised in the order of their definitions. The usage text
// therefore has to stay above this one, and both above the table of cases, which copies them into
// its rows while it is being built before main runs.
const std::string helptext = usageline + std::string(cli::help);

// The values of a batch as printed: value texts each followed by two spaces, then a newline.
std::vector<std::string> values(const std::string& printed)
{
    // The checks in this function are the non-fatal kind, because the fatal ASSERT macros return
    // without a value and so work only in functions returning void. A failed check is recorded and
    // the code goes on.
    EXPECT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), '\n');
    // Only the newline is cut off; the separator after the last value stays, because the loop
    // below expects one after every value. "7  7  7  \n" becomes "7  7  7  " and yields three
    // times "7".
    std::string batch = printed.substr(0, printed.size() - 1);
    std::vector<std::string> result;
    std::size_t start = 0;
    // Each round moves past one value and its separator, so an empty value counts as well: four
    // blanks give two empty strings. A batch with nothing before its newline skips the loop and
    // gives an empty vector.
    while (start < batch.size()) {
        const std::size_t end = batch.find(valueseparator, start);
        EXPECT_NE(end, std::string::npos) << "batch does not end with the value separator";
        // Leaving the loop here is needed because the check above does not stop the function.
        // Adding the separator's length to npos would wrap round to a small index, and the search
        // would start over near the beginning of the batch.
        if (end == std::string::npos)
            break;
        result.push_back(batch.substr(start, end - start));
        start = end + valueseparator.size();
    }
    return result;
}

// One command line and everything it must produce. The rows use four exit statuses: 0 for a batch
// or help, 1 for a check message, 2 for a conversion failure and 64 for a command line that is not
// understood. The rows with status 0 pass no seed to fix their output, apart from one, since their
// grids or sets leave just one possible batch.
struct Case {
    // Becomes the last part of the test's name, so it has to be unique within the table and made
    // of letters, digits and underscores only.
    const char* name;
    Args args;
    std::string out;
    std::string err;
    int status;
};

// clang-format off
const std::vector<Case> cases = {
    // Batches that come out the same whatever the seed.
    {"range_one_value_grid_with_repeats", {"range", "--min", "7", "--max", "7", "--count", "3"}, "7  7  7  \n", "", 0},
    {"range_no_repeat_whole_grid_of_one", {"range", "--count", "1", "--no-repeat", "--max", "-3", "--min", "-3"}, "-3  \n", "", 0},
    {"range_fraction_grid_of_one", {"range", "--min", "0.5", "--max", "0.5", "--precision", "0.5", "--count", "2"}, "0.5  0.5  \n", "", 0},
    {"enum_single_value", {"enum", "--set", "红", "--count", "2"}, "红  红  \n", "", 0},
    {"enum_leading_space_leaves_empty_values", {"enum", "--set", " 1 2", "--count", "2"}, "    \n", "", 0},
    {"enum_repeated_value_no_repeat", {"enum", "--set", "a a", "--count", "1", "--no-repeat", "--seed", "9"}, "a  \n", "", 0},
    {"dim_dimensions_in_order", {"dim", "--range", "7;7;1", "--enum", "红", "--range", "0.5;0.5;0.5", "--count", "2"}, "(7,红,0.5)  (7,红,0.5)  \n", "", 0},
    {"dim_no_repeat_before_its_dimension", {"dim", "--no-repeat", "2", "--enum", "a", "--enum", "b", "--count", "1"}, "(a,b)  \n", "", 0},
    {"dim_empty_values", {"dim", "--enum", " 1", "--enum", "x", "--count", "2"}, "(,x)  (,x)  \n", "", 0},

    // Check messages, in the order the window checks them.
    {"range_min_omitted", {"range", "--max", "5", "--count", "1"}, "", line(text::minempty), 1},
    {"range_max_omitted", {"range", "--min", "1", "--count", "1"}, "", line(text::maxempty), 1},
    {"range_precision_empty", {"range", "--min", "1", "--max", "5", "--precision", "", "--count", "1"}, "", line(text::precisionempty), 1},
    {"range_min_greater_than_max", {"range", "--min", "5", "--max", "3", "--count", "1"}, "", line(text::mingreater), 1},
    {"range_precision_fraction_above_one", {"range", "--min", "3", "--max", "6", "--precision", "1.5", "--count", "1"}, "", line(text::precisionfraction), 1},
    {"range_precision_zero", {"range", "--min", "1", "--max", "5", "--precision", "0.0", "--count", "1"}, "", line(text::precisionzero), 1},
    {"range_count_omitted", {"range", "--min", "1", "--max", "5"}, "", line(text::countempty), 1},
    {"range_count_zeros", {"range", "--min", "1", "--max", "5", "--count", "00"}, "", line(text::countempty), 1},
    {"range_not_multiple", {"range", "--min", "0", "--max", "1", "--precision", "0.3", "--count", "1"}, "", line(text::notmultiple), 1},
    {"range_capacity", {"range", "--min", "1", "--max", "2", "--precision", "0.1", "--count", "12", "--no-repeat"}, "", capacitylines("11", "12"), 1},
    {"enum_set_omitted", {"enum", "--count", "1"}, "", line(text::setempty), 1},
    {"enum_count_zero", {"enum", "--set", "1 2", "--count", "0"}, "", line(text::countempty), 1},
    {"enum_capacity_counts_distinct_values", {"enum", "--set", "1 1 2", "--count", "3", "--no-repeat"}, "", capacitylines("2", "3"), 1},
    {"dim_count_omitted", {"dim", "--range", "1;6;1"}, "", line(text::dimcountempty), 1},
    {"dim_count_zeros", {"dim", "--range", "1;6;1", "--count", "00"}, "", line(text::dimcountzero), 1},
    {"dim_no_dimension", {"dim", "--count", "3"}, "", line(text::wszero), 1},
    {"dim_range_checked_in_order", {"dim", "--range", "1;6", "--range", "5;3;1", "--count", "1"}, "", line(text::precisionempty), 1},
    {"dim_range_not_multiple", {"dim", "--enum", "a", "--range", "0;1;0.3", "--count", "1"}, "", line(text::notmultiple), 1},
    {"dim_range_capacity", {"dim", "--enum", "a", "--range", "0;1;0.1", "--no-repeat", "2", "--count", "12"}, "",
     dimcapacitylines("2", "范围类型", "11", "12", "随机数详细参数：最小值：0\u3000最大值：1\u3000精确度：0.1"), 1},
    {"dim_enum_capacity", {"dim", "--enum", "a b", "--no-repeat", "1", "--count", "3"}, "",
     dimcapacitylines("1", "列举类型", "2", "3", "随机数集合：a b"), 1},
    {"dim_enum_capacity_of_a_long_set", {"dim", "--enum", words(5000), "--no-repeat", "1", "--count", "10000"}, "",
     dimcapacitylines("1", "列举类型", "5000", "10000", "随机数集合：" + words(52) + " …（共5000个）"), 1},
    {"dim_indistinct_grid", {"dim", "--range", "1;1.000000000000002;0.000000000000001", "--no-repeat", "1", "--count", "3"}, "", line(text::indistinct), 1},
    {"dim_too_many_values_held", {"dim", "--enum", "a", "--enum", "b", "--count", "2147483647"}, "", line(text::dimheldtoomany), 1},

    // Conversion errors, shown as the error box shows them.
    {"range_min_not_a_number", {"range", "--min", "-", "--max", "5", "--count", "1"}, "", failurelines(text::notfloat, "-"), 2},
    {"range_count_beyond_32_bits", {"range", "--min", "1", "--max", "5", "--count", "2147483648"}, "", failurelines(text::notinteger, "2147483648"), 2},
    {"range_grid_too_large", {"range", "--min", "0", "--max", "10000000", "--precision", "0.0000001", "--count", "1"}, "", failurelines(text::notinteger, "100000000000001"), 2},
    {"enum_count_not_an_integer", {"enum", "--set", "1 2", "--count", "3 "}, "", failurelines(text::notinteger, "3 "), 2},
    {"dim_min_not_a_number", {"dim", "--range", "a;6;1", "--count", "1"}, "", failurelines(text::notfloat, "a"), 2},
    {"dim_bound_beyond_32_bits", {"dim", "--range", "0;3000000000;1", "--count", "1"}, "", failurelines(text::notinteger, "3000000000"), 2},
    {"dim_count_beyond_32_bits", {"dim", "--enum", "a", "--count", "2147483648"}, "", failurelines(text::notinteger, "2147483648"), 2},

    // Command lines the tool does not understand.
    {"no_mode", {}, "", usageline, 64},
    {"unknown_mode", {"ranges", "--min", "1"}, "", usageline, 64},
    {"option_before_mode", {"--min", "1", "range"}, "", usageline, 64},
    {"unknown_option", {"range", "--min", "1", "--maxi", "5"}, "", usageline, 64},
    {"option_of_the_other_mode", {"range", "--set", "1 2", "--count", "1"}, "", usageline, 64},
    {"range_option_in_enum", {"enum", "--set", "1 2", "--min", "1"}, "", usageline, 64},
    {"option_without_value", {"range", "--min", "1", "--count"}, "", usageline, 64},
    {"option_repeated", {"range", "--count", "1", "--count", "2"}, "", usageline, 64},
    {"flag_repeated", {"enum", "--set", "1", "--no-repeat", "--count", "1", "--no-repeat"}, "", usageline, 64},
    {"seed_repeated", {"enum", "--set", "1", "--seed", "1", "--count", "1", "--seed", "1"}, "", usageline, 64},
    {"stray_argument", {"range", "--min", "1", "5"}, "", usageline, 64},
    {"seed_not_a_number", {"range", "--seed", "abc"}, "", usageline, 64},
    {"seed_negative", {"range", "--seed", "-1"}, "", usageline, 64},
    {"seed_with_sign", {"range", "--seed", "+1"}, "", usageline, 64},
    {"seed_with_space", {"range", "--seed", "1 "}, "", usageline, 64},
    {"seed_empty", {"range", "--seed", ""}, "", usageline, 64},
    {"seed_beyond_64_bits", {"range", "--seed", "18446744073709551616"}, "", usageline, 64},
    {"dim_no_repeat_beyond_the_dimensions", {"dim", "--range", "1;6;1", "--no-repeat", "2", "--count", "1"}, "", usageline, 64},
    {"dim_no_repeat_zero", {"dim", "--range", "1;6;1", "--no-repeat", "0", "--count", "1"}, "", usageline, 64},
    {"dim_no_repeat_not_a_number", {"dim", "--range", "1;6;1", "--no-repeat", "a", "--count", "1"}, "", usageline, 64},
    {"dim_no_repeat_with_sign", {"dim", "--range", "1;6;1", "--no-repeat", "+1", "--count", "1"}, "", usageline, 64},
    {"dim_no_repeat_twice", {"dim", "--range", "1;6;1", "--no-repeat", "1", "--no-repeat", "1", "--count", "1"}, "", usageline, 64},
    {"dim_no_repeat_without_value", {"dim", "--range", "1;6;1", "--count", "1", "--no-repeat"}, "", usageline, 64},
    {"dim_range_without_value", {"dim", "--count", "1", "--range"}, "", usageline, 64},
    {"dim_count_repeated", {"dim", "--enum", "a", "--count", "1", "--count", "1"}, "", usageline, 64},
    {"dim_option_of_range", {"dim", "--enum", "a", "--min", "1", "--count", "1"}, "", usageline, 64},
    {"range_option_of_dim", {"range", "--range", "1;6;1", "--count", "1"}, "", usageline, 64},

    // Help goes to standard output.
    {"help", {"--help"}, helptext, "", 0},
    {"help_after_mode", {"enum", "--set", "1", "--help"}, helptext, "", 0},
    {"help_after_dim", {"dim", "--enum", "a", "--help"}, helptext, "", 0},
    {"help_with_more_after_it_is_usage", {"--help", "range"}, "", usageline, 64},
};
// clang-format on

// Rows show by name in test listings.
void PrintTo(const Case& row, std::ostream* os)
{
    *os << row.name;
}

// Carries no state of its own; it only ties a Case to each run of the test. GoogleTest finds the
// PrintTo above by argument-dependent lookup, so that function has to stay in the same namespace
// as Case.
class Table : public testing::TestWithParam<Case> {};

TEST_P(Table, PrintsExactlyThis)
{
    const Case& c = GetParam();
    const Ran ran = runcli(c.args);
    // All three comparisons are non-fatal, so a wrong exit status is reported together with the
    // text that was printed, which usually explains it.
    EXPECT_EQ(ran.out, c.out);
    EXPECT_EQ(ran.err, c.err);
    EXPECT_EQ(ran.status, c.status);
}

// The lambda replaces the running index that GoogleTest would otherwise put in the test names, so
// a single row can be picked with a filter on its name, and adding a row does not rename those
// after it.
INSTANTIATE_TEST_SUITE_P(Cli, Table, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// The batch the generators give for the request with the source seeded by `seed`.
template <typename Generate>
std::string seededbatch(std::uint64_t seed, Generate generate)
{
    // Draws the batch in this process with the generator itself, so the expected text of a seeded
    // run need not be stored in the test. The source is made anew for each call and handed to the
    // generator untouched; a draw taken from it beforehand would shift all later values. The
    // newline added is the one the tool prints after a batch.
    RandomSource source(RandomSource::seeded(seed));
    return std::get<std::string>(generate(source)) + "\n";
}

TEST(Seed, RangeBatchIsTheGeneratorsBatchForThatSeed)
{
    // The seed must stay the last argument, because the end of this test copies the list and
    // overwrites its last element. No precision is given here, while the generator call below is
    // given "1", so the comparison also pins the precision the tool assumes by default.
    const Args args = {"range", "--min", "-50", "--max", "1000000", "--count", "2000", "--seed", "42"};
    const Ran first = runcli(args);
    const Ran second = runcli(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.out, seededbatch(42, [](RandomSource& source) {
                  return generaterange({.minimum = "-50", .maximum = "1000000", .precision = "1", .count = "2000"},
                                       source);
              }));

    const std::vector<std::string> drawn = values(first.out);
    ASSERT_EQ(drawn.size(), 2000u);
    for (const std::string& value : drawn) {
        const long number = std::stol(value);
        // Converting to a number and back shows that the value is written in its plain form. "007"
        // would come back as "7" and "-0" as "0", and either would fail here although both convert
        // without an error.
        EXPECT_EQ(std::to_string(number), value);
        EXPECT_GE(number, -50);
        EXPECT_LE(number, 1000000);
    }

    Args otherseed = args;
    otherseed.back() = "43";
    // The grid from -50 to 1000000 has 1000051 values, so two seeds giving the same 2000 draws is
    // out of the question in practice. Both seeds are fixed, so the outcome does not vary from run
    // to run.
    EXPECT_NE(runcli(otherseed).out, first.out);
}

TEST(Seed, EnumBatchIsTheGeneratorsBatchForThatSeed)
{
    // This seed is 2^64 - 1, the largest one accepted; the table above has the next number up as a
    // usage error. It also stands before the other options here, where the range test has it last.
    const Args args = {"enum", "--seed", "18446744073709551615", "--set", "红 绿 蓝", "--count", "300"};
    const Ran ran = runcli(args);
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, runcli(args).out);
    EXPECT_EQ(ran.out, seededbatch(18446744073709551615u, [](RandomSource& source) {
                  return generateenum({.set = "红 绿 蓝", .count = "300"}, source);
              }));
    std::map<std::string, int> seen;
    for (const std::string& value : values(ran.out))
        ++seen[value];
    // The number of distinct values has to be checked before the next line, whose operator[] would
    // insert an entry for any colour that was never drawn. Together the two checks leave no room
    // for a fourth value, not even an empty one.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen["红"] + seen["绿"] + seen["蓝"], 300);
}

TEST(Seed, DimBatchIsTheGeneratorsBatchForThatSeed)
{
    // In dim the option --no-repeat takes the number of a dimension, counted from 1, where in
    // range and enum it is a bare flag. The 1 given here matches the "不允许" in the first row of the
    // request below; the other two dimensions keep "允许".
    const Args args = {"dim",     "--range", "1;1000000;1", "--range", "0;1;0.001", "--enum", "w0 w1 w2",
                       "--count", "2000",    "--no-repeat", "1",       "--seed",    "5"};
    const Ran ran = runcli(args);
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    EXPECT_EQ(ran.out, runcli(args).out);
    EXPECT_EQ(ran.out, seededbatch(5, [](RandomSource& source) {
                  return generatedim({"2000",
                                      {{"范围类型", "1;1000000;1", "不允许"},
                                       {"范围类型", "0;1;0.001", "允许"},
                                       {"列举类型", "w0 w1 w2", "允许"}}},
                                     source);
              }));
    std::set<std::string> first;
    for (const std::string& tuple : values(ran.out)) {
        // Takes off the two parentheses before splitting, so "(7,0.5,w1)" gives "7", "0.5" and
        // "w1". The comma is usable as a separator because none of the three dimensions can
        // produce a value containing one.
        const UserArray parts = splitbychar(tuple.substr(1, tuple.size() - 2), ',');
        ASSERT_EQ(parts.size(), 3u) << tuple;
        // insert() reports false in second when the value is already in the set, so a repeat in
        // the first dimension is named at the tuple where it occurs. Repeats in the other two are
        // allowed, and certain in the third, which has three words for 2000 tuples.
        EXPECT_TRUE(first.insert(parts[0]).second) << parts[0];
    }
    EXPECT_EQ(first.size(), 2000u);
}

TEST(Dim, DimensionCountBoundsHoldOnTheCommandLine)
{
    // Ten thousand dimensions are the most that are accepted. The argument list is built once for
    // that bound and then lengthened by one dimension, so the two runs differ in nothing else.
    Args args = {"dim", "--count", "2"};
    for (int k = 0; k < 10000; ++k) {
        args.push_back("--enum");
        args.push_back("a");
    }
    const Ran most = runcli(args);
    ASSERT_EQ(most.status, 0) << most.err;
    std::string tuple = "(a";
    // Starts at 1 because the opening text already holds the first value, which makes 10000 values
    // in all.
    for (int k = 1; k < 10000; ++k)
        tuple += ",a";
    tuple += ")  ";
    EXPECT_EQ(most.out, tuple + tuple + "\n");

    // The added dimension is valid in itself, so its number, 10001, is the only thing to object
    // to. The refusal is a check message with status 1, not a usage error with 64, and no part of
    // the batch is printed before it.
    args.push_back("--range");
    args.push_back("1;6;1");
    const Ran toomany = runcli(args);
    EXPECT_EQ(toomany.out, "");
    EXPECT_EQ(toomany.err, line(text::wstoomany));
    EXPECT_EQ(toomany.status, 1);
}

TEST(Seed, WithoutSeedTwoRunsDrawDifferently)
{
    const Args args = {"range", "--min", "1", "--max", "1000000000", "--count", "20"};
    const Ran first = runcli(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(values(first.out).size(), 20u);
    // Twenty draws from a billion values allow about 10^180 batches, so two equal ones mean that
    // the runs shared a seed and not that chance struck.
    EXPECT_NE(runcli(args).out, first.out);
}

TEST(NoRepeat, FullGridGivesEveryValueOnce)
{
    // A grid is asked for exactly as many values as it holds, without repeats. The batch must then
    // be some ordering of the whole grid, and sorting it gives one known result without a seed.
    struct Grid {
        Args args;
        std::vector<std::string> sorted;
    };
    const std::vector<Grid> grids = {
        {{"range", "--min", "1", "--max", "2", "--precision", "0.1", "--count", "11", "--no-repeat"},
         {"1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2"}},
        {{"range", "--min", "-10", "--max", "10", "--precision", "5", "--count", "5", "--no-repeat"},
         {"-10", "-5", "0", "10", "5"}},
        {{"range", "--min", "0", "--max", "0.0001", "--precision", "0.00001", "--count", "11", "--no-repeat"},
         {"0", "0.0001", "1E-5", "2E-5", "3E-5", "4E-5", "5E-5", "6E-5", "7E-5", "8E-5", "9E-5"}},
        {{"enum", "--set", "b a c a", "--count", "3", "--no-repeat"}, {"a", "b", "c"}},
    };
    for (const Grid& grid : grids) {
        const Ran ran = runcli(grid.args);
        ASSERT_EQ(ran.status, 0) << ran.err;
        std::vector<std::string> drawn = values(ran.out);
        // Sorts as text, byte by byte, and the expected lists are written in that order: "10"
        // comes before "5", and "0.0001" before "1E-5". A new grid has to be listed the same way
        // and not by numeric value.
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, grid.sorted) << grid.args[2];
    }
}

TEST(NoRepeat, LargeBatchComesOutWhole)
{
    const Ran ran = runcli({"range", "--min", "1", "--max", "300000", "--count", "300000", "--no-repeat"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    std::vector<std::string> drawn = values(ran.out);
    ASSERT_EQ(drawn.size(), 300000u);
    // One slot more than there are values, so that a number from 1 to 300000 can serve as its own
    // index; slot 0 stays unused.
    std::vector<char> seen(300001, 0);
    for (const std::string& value : drawn) {
        const long number = std::stol(value);
        // This check is fatal because the next line uses the number as an index, and a value
        // outside the grid would reach beyond the vector.
        ASSERT_TRUE(number >= 1 && number <= 300000) << value;
        // The increment yields the old count, so the first sighting compares 0 with 0 and a second
        // one compares 1 with 0. With 300000 values drawn, all in range and none twice, each value
        // of the grid must have appeared.
        EXPECT_EQ(seen[static_cast<std::size_t>(number)]++, 0) << value;
    }
}

TEST(Failures, AFullDeviceEndsTheDrawAtTheFirstWrite)
{
    // Without stopping, this batch would take half a minute to draw.
    const Ran ran = runcli({"enum", "--set", "a", "--count", "2147483647"}, {.stdoutpath = "/dev/full"});
    // Writing to /dev/full fails with "no space left on device", whatever the real disks hold.
    // Standard output goes to that device, so only the message and the status are left to check.
    EXPECT_EQ(ran.err, "tavelko-cli: cannot write the batch: No space left on device\n");
    EXPECT_EQ(ran.status, 74);
}

TEST(Failures, AFullDeviceEndsATupleDraw)
{
    // A single dimension matters here. With two of them the table above expects the same count to
    // be refused by text::dimheldtoomany before anything is drawn, and no write would be
    // attempted.
    const Ran ran = runcli({"dim", "--enum", "a", "--count", "2147483647"}, {.stdoutpath = "/dev/full"});
    EXPECT_EQ(ran.err, "tavelko-cli: cannot write the batch: No space left on device\n");
    EXPECT_EQ(ran.status, 74);
}

TEST(Failures, RunningOutOfMemoryEndsInAMessage)
{
    if (addresssanitizer)
        GTEST_SKIP() << nolimitunderasan;
    // 4 GB of record text (a sparse file, so nothing is written to disk) cannot be
    // held under a 1 GB address space.
    char name[] = "/tmp/tavelko-cli-sparse-XXXXXX";
    // mkstemp creates the file and writes the chosen name over the X characters, which is why the
    // name is a writable array and not a pointer to a literal.
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    // Stretches the empty file to 4 GiB, which reads back as zero bytes. The LL keeps the shift
    // out of int, which is too narrow for the 4294967296 it gives.
    ASSERT_EQ(ftruncate(fd, 4LL << 30), 0);
    close(fd);
    const Ran ran = runcli({"dedupe"}, {.stdinpath = name, .addressspace = 1L << 30});
    // The file is handed to the tool by name, so it can be removed only after the run has ended.
    unlink(name);
    // The other failing record operations in this file hand the unchanged record back on standard
    // output. Here the record never fitted into memory, so nothing is expected there.
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, "内存不足，无法完成该请求.\n");
    EXPECT_EQ(ran.status, 2);
}

TEST(Failures, NoRepeatDrawsOfAnySizeNeedLittleMemory)
{
    if (addresssanitizer)
        GTEST_SKIP() << nolimitunderasan;
    // Each of these once asked for gigabytes before its first value: a table of the
    // whole grid, or a set of every value drawn.
    const Args rows[] = {
        {"range", "--min", "-2147483648", "--max", "2147483647", "--count", "2147483647", "--no-repeat"},
        {"range", "--min", "0", "--max", "2147483647", "--count", "2147483647", "--no-repeat"},
        {"range", "--min", "-2147483648", "--max", "2147483647", "--count", "1000000000", "--no-repeat"},
        {"dim", "--range", "-2147483648;2147483647;1", "--no-repeat", "1", "--count", "2147483647"},
    };
    for (const Args& args : rows) {
        // The full device ends each draw at its first write, so what the limit of 512 MiB measures
        // is the memory claimed up to that point. Running out would show as the memory message
        // with status 2 in place of the write error with 74.
        const Ran ran = runcli(args, {.stdoutpath = "/dev/full", .addressspace = 512L << 20});
        EXPECT_EQ(ran.err, "tavelko-cli: cannot write the batch: No space left on device\n")
            << args[0] << " " << args[6];
        EXPECT_EQ(ran.status, 74);
    }
    // Thirty million values of the 32-bit grid drawn whole, where a set of the
    // values drawn would take more than a gigabyte.
    const Ran ran = runcli(
        {"range", "--min", "-2147483648", "--max", "2147483647", "--count", "30000000", "--no-repeat", "--seed", "5"},
        {.stdoutpath = "/dev/null", .addressspace = 512L << 20});
    // Unlike the full device, /dev/null accepts everything, so this draw has to run to its last
    // value under the same limit to end with status 0.
    EXPECT_EQ(ran.err, "");
    EXPECT_EQ(ran.status, 0);
}

// A folder of its own for the files of one test, removed afterwards.
class Files : public testing::Test {
protected:
    // Runs anew before each test, so no test sees another's files. A fatal failure here keeps
    // GoogleTest from running the test body, which would otherwise work with an empty folder name.
    void SetUp() override
    {
        char pattern[] = "/tmp/tavelko-cli-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    // GoogleTest calls this also when an ASSERT has left the test body early, so the folder goes
    // away with whatever the test put in it.
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    std::string path(const std::string& name) const { return dir + "/" + name; }
    // Stores the text byte for byte and returns the file's name, for use as the tool's standard
    // input. The name is the same on every call, so a later call replaces the earlier text: a run
    // needing the first text must finish before the second is stored.
    std::string input(const std::string& text) const
    {
        const std::string file = path("stdin");
        FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return file;
    }
    // Returns an empty string for a file that cannot be opened as well as for one of no length.
    // The tests that expect no file to be written rely on this and compare with "".
    static std::string bytes(const std::string& file)
    {
        std::string out;
        if (FILE* f = std::fopen(file.c_str(), "rb")) {
            char buffer[4096];
            std::size_t got = 0;
            while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                out.append(buffer, got);
            std::fclose(f);
        }
        return out;
    }

    std::string dir;
};

TEST_F(Files, WriteThenReadGivesTheRecordBack)
{
    const std::string record = "1  2  \r\n红  绿  \r\n";
    const std::string stdinfile = input(record);
    const std::string rand = path("r.rand"), txt = path("r.txt");

    Ran ran = runcli({"write", rand, "--mode", "enum"}, {.stdinpath = stdinfile.c_str()});
    EXPECT_EQ(ran.out + ran.err, "");
    EXPECT_EQ(ran.status, 0);
    // The option value enum is stored as ljmode, each line of the record gets its own numbered
    // key, and the Chinese characters are saved in GBK, two bytes each. Given no --encoding, the
    // .txt file below holds the same GBK bytes but no mode at all.
    EXPECT_EQ(bytes(rand),
              "[main]\r\nmode=ljmode\r\n[recordline]\r\nlinecount=2\r\n1=1  2  \r\n2=\xBA\xEC  \xC2\xCC  \r\n");
    ran = runcli({"write", txt, "--mode", "dim"}, {.stdinpath = stdinfile.c_str()});
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(bytes(txt), "1  2  \r\n\xBA\xEC  \xC2\xCC  \r\n");

    ran = runcli({"read", rand, "--print-mode"});
    // The mode stands on a line of its own ended by a bare newline, while the record keeps its CR
    // LF between lines. The break that ended the record when it was written does not come back.
    // For the .txt file further down, which stores no mode, the mode line is printed empty.
    EXPECT_EQ(ran.out, "ljmode\n1  2  \r\n红  绿  ");
    EXPECT_EQ(ran.status, 0);
    ran = runcli({"read", txt});
    EXPECT_EQ(ran.out, "1  2  \r\n红  绿  ");
    ran = runcli({"read", txt, "--print-mode"});
    EXPECT_EQ(ran.out, "\n1  2  \r\n红  绿  ");
}

TEST_F(Files, EncodingsOfTxtFilesChosenOnTheCommandLine)
{
    const std::string txt = path("e.txt");
    // The name returned by input() is a temporary, and it lives until the end of the full
    // expression, which includes the whole run. Storing the c_str() in a variable first would
    // leave the pointer dangling.
    Ran ran = runcli({"write", txt, "--mode", "enum", "--encoding", "utf-8"}, {.stdinpath = input("卢  😀").c_str()});
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(bytes(txt), "卢  😀");
    ran = runcli({"write", txt, "--mode", "enum", "--encoding", "gbk"}, {.stdinpath = input("卢卢").c_str()});
    EXPECT_EQ(ran.status, 0);
    // The bytes are valid in both encodings, so they show which one a reading chose: no option,
    // auto and gbk must give 卢卢, and only an explicit utf-8 gives ¬¬. The check is fatal because
    // the rows below mean nothing for other bytes.
    ASSERT_EQ(bytes(txt), "\xC2\xAC\xC2\xAC"); // also the UTF-8 of ¬¬

    const struct {
        Args args;
        std::string out;
        int status;
    } rows[] = {
        {{"read", txt}, "卢卢", 0},
        {{"read", txt, "--encoding", "auto"}, "卢卢", 0},
        {{"read", txt, "--encoding", "gbk"}, "卢卢", 0},
        {{"read", txt, "--encoding", "utf-8"}, "¬¬", 0},
        {{"read", txt, "--encoding", "latin1"}, "", 64},
        {{"write", txt, "--mode", "enum", "--encoding", "auto"}, "", 64},
    };
    for (const auto& c : rows) {
        ran = runcli(c.args);
        EXPECT_EQ(ran.out, c.out) << c.args.back();
        EXPECT_EQ(ran.status, c.status) << c.args.back();
    }
    // 0xBA has the form of a UTF-8 continuation byte, which cannot begin a character, so the
    // failure is expected to name byte 1 of the file.
    FILE* f = std::fopen(path("gbk.txt").c_str(), "wb");
    std::fputs("\xBA\xEC", f);
    std::fclose(f);
    ran = runcli({"read", path("gbk.txt"), "--encoding", "utf-8"});
    EXPECT_EQ(ran.err,
              "Cannot open file \"" + path("gbk.txt") + "\". 文件的第1个字节起不是有效的UTF-8编码，无法读取.\n");
    EXPECT_EQ(ran.status, 2);
}

TEST_F(Files, RefusalsFailuresAndUsage)
{
    // The emoji has no GBK encoding, which one row below needs: there the mode and file name are
    // fine and only the saving can fail.
    const std::string stdinfile = input("1  😀  ");
    const std::string rand = path("keep.rand");
    FILE* f = std::fopen(rand.c_str(), "wb");
    std::fputs("[main]\r\nmode=fwmode\r\n", f);
    std::fclose(f);

    const struct {
        Args args;
        std::string err;
        int status;
    } rows[] = {
        {{"write", path("r.dat"), "--mode", "range"}, "只能保存为.rand或.txt文件！\n", 1},
        {{"read", path("r.RAND")}, "只能读取.rand或.txt文件！\n", 1},
        {{"read", path("missing.txt")},
         "Cannot open file \"" + path("missing.txt") + "\". No such file or directory.\n",
         2},
        {{"read", path("folder.txt")}, "Cannot open file \"" + path("folder.txt") + "\". Is a directory.\n", 2},
        {{"write", rand, "--mode", "range"},
         "Cannot create file \"" + rand + "\". 文本中的字符“😀”（U+1F600）无法用GBK编码保存，文件未写入.\n",
         2},
        {{"write", rand}, usageline, 64},
        {{"write", rand, "--mode", "other"}, usageline, 64},
        {{"write", "--mode", "range"}, usageline, 64},
        {{"read"}, usageline, 64},
        {{"read", rand, "--mode", "range"}, usageline, 64},
    };
    // The folder must exist before the loop runs. Its name ends in .txt so that it passes the
    // check of the file type and the failure comes from opening it.
    ASSERT_EQ(mkdir(path("folder.txt").c_str(), 0755), 0);
    for (const auto& c : rows) {
        const Ran ran = runcli(c.args, {.stdinpath = stdinfile.c_str()});
        EXPECT_EQ(ran.out, "") << c.args[1];
        EXPECT_EQ(ran.err, c.err) << c.args[1];
        EXPECT_EQ(ran.status, c.status) << c.args[1];
    }
    // The failed save and the usage errors above all name this file, and its old content must
    // still be there. A tool that emptied the file before converting the text would fail here.
    EXPECT_EQ(bytes(rand), "[main]\r\nmode=fwmode\r\n");
}

// The record operations on standard input: the new record exactly, or the
// unchanged record with the message or the failure.
TEST_F(Files, RecordOperations)
{
    const struct {
        const char* name;
        std::string record;
        Args args;
        // For a message or a conversion failure this is the record itself, less the line break at
        // its end, so "1  2  \r\n" comes back as "1  2  ". For a usage error it is empty.
        std::string out;
        // Not only for trouble: a replacement that changed something reports it here with status
        // 0, which keeps the notice out of the record on standard output. A replacement that finds
        // no match prints nothing here.
        std::string err;
        int status;
    } rows[] = {
        {"dedupe", "3  1  3  2  1  \r\n", {"dedupe"}, "3  1  2  ", "", 0},
        {"dedupe_leading_and_three_blanks", " 1  2   1  ", {"dedupe"}, "1  2  ", "", 0},
        {"join", "1  2  \r\n3  \r\n", {"join"}, "1  2  3  ", "", 0},
        {"stats", "1  2  3  \r\n4  5  6  \r\n", {"stats"}, "随机数数量：6\n随机数行数：3\n", "", 0},
        {"stats_of_nothing", "", {"stats"}, "", "", 0},
        {"breaklines", "1  2  3  4  5  ", {"breaklines", "--per", "2"}, "1  2  \r\n3  4  \r\n5  ", "", 0},
        {"breaklines_zero", "1  2  ", {"breaklines", "--per", "0"}, "1  2  ", line(text::linezero), 1},
        {"breaklines_without_per", "1  2  ", {"breaklines"}, "1  2  ", line(text::linezero), 1},
        {"breaklines_beyond_32_bits",
         "1  2  ",
         {"breaklines", "--per", "2147483648"},
         "1  2  ",
         failurelines(text::notinteger, "2147483648"),
         2},
        {"replace_one_once",
         "15  5  25  ",
         {"replace", "--kind", "one", "--content", "5", "--to", "X", "--once"},
         "15  X  25  ",
         line(text::replacedone),
         0},
        {"replace_one_once_no_match",
         "1  2  \r\n",
         {"replace", "--kind", "one", "--content", "7", "--to", "X", "--once"},
         "1  2  ",
         "",
         0},
        {"option_before_the_subcommand",
         "1  2  3  4  24  ",
         {"--all", "replace", "--kind", "set", "--content", "2 4", "--to", "0"},
         "",
         usageline,
         64},
        {"replace_set_all_options_in_any_order",
         "1  2  3  4  24  ",
         {"replace", "--all", "--to", "0", "--content", "2 4", "--kind", "set"},
         "1  0  3  0  24  ",
         line(text::replacedall),
         0},
        {"replace_range_reversed",
         "1  4  ",
         {"replace", "--kind", "range", "--content", "5 3", "--all"},
         "1  4  ",
         line(text::boundsreversed),
         1},
        {"replace_range_word_in_record",
         "1  abc  ",
         {"replace", "--kind", "range", "--content", "1 3", "--all"},
         "1  abc  ",
         failurelines(text::notfloat, "abc"),
         2},
        {"replace_without_content", "1  ", {"replace", "--kind", "one", "--all"}, "1  ", line(text::replaceempty), 1},
        {"filter_between_keep",
         "1  4  6  5  ",
         {"filter", "--cond", "between", "--text", "3 5", "--keep"},
         "4  5  ",
         "",
         0},
        {"filter_in_remove", "1  4  6  5  ", {"filter", "--cond", "in", "--text", "1 6", "--remove"}, "4  5  ", "", 0},
        {"filter_two_blanks",
         "1  ",
         {"filter", "--cond", "eq", "--text", "  ", "--keep"},
         "1  ",
         line(text::filterblank),
         1},
        {"filter_bound_not_a_number",
         "1  ",
         {"filter", "--cond", "ge", "--text", "5 3", "--keep"},
         "1  ",
         failurelines(text::notfloat, "5 3"),
         2},
        {"sort_number_desc", "3  10  \r\n2  ", {"sort", "--by", "number", "--desc"}, "10  3  2  ", "", 0},
        {"sort_chars_asc", "b  红  10  A  9  阿  ", {"sort", "--asc", "--by", "chars"}, "10  9  阿  红  A  b  ", "", 0},
        {"sort_number_rejects_a_decimal",
         "1.5  2  ",
         {"sort", "--by", "number", "--asc"},
         "1.5  2  ",
         failurelines(text::notinteger, "1.5"),
         2},

        {"replace_once_and_all",
         "1  ",
         {"replace", "--kind", "one", "--content", "1", "--once", "--all"},
         "",
         usageline,
         64},
        {"replace_without_once_or_all", "1  ", {"replace", "--kind", "one", "--content", "1"}, "", usageline, 64},
        {"replace_unknown_kind", "1  ", {"replace", "--kind", "two", "--content", "1", "--all"}, "", usageline, 64},
        {"filter_unknown_condition", "1  ", {"filter", "--cond", "ne", "--text", "1", "--keep"}, "", usageline, 64},
        {"filter_keep_twice", "1  ", {"filter", "--cond", "eq", "--text", "1", "--keep", "--keep"}, "", usageline, 64},
        {"sort_without_by", "1  ", {"sort", "--asc"}, "", usageline, 64},
        {"out_without_mode", "1  ", {"dedupe", "--out", "x.txt"}, "", usageline, 64},
        {"mode_without_out", "1  ", {"join", "--mode", "range"}, "", usageline, 64},
        {"stats_has_no_out", "1  ", {"stats", "--out", "x.txt", "--mode", "range"}, "", usageline, 64},
    };
    for (const auto& r : rows) {
        // Rewrites the same input file for each row; the string is held in a variable because the
        // options take only a pointer to the name.
        const std::string stdinfile = input(r.record);
        const Ran ran = runcli(r.args, {.stdinpath = stdinfile.c_str()});
        EXPECT_EQ(ran.out, r.out) << r.name;
        EXPECT_EQ(ran.err, r.err) << r.name;
        EXPECT_EQ(ran.status, r.status) << r.name;
    }
}

// --in reads a record file as 读取 does, --out saves as 保存 does; after a
// message or a failure no file is written.
TEST_F(Files, RecordOperationsOnFiles)
{
    const std::string txt = path("in.txt"), rand = path("out.rand"), other = path("other.txt");
    FILE* f = std::fopen(txt.c_str(), "wb");
    std::fputs("\xBA\xEC  \xC2\xCC  \r\n\xBA\xEC  ", f); // 红  绿  CR LF 红, in GBK
    std::fclose(f);

    Ran ran = runcli({"dedupe", "--in", txt});
    // The second 红 stands on another line than the first and is still removed, so duplicates are
    // counted over the whole record. The line break goes with the old layout, and the result is a
    // single line.
    EXPECT_EQ(ran.out, "红  绿  ");
    EXPECT_EQ(ran.status, 0);

    ran = runcli({"sort", "--by", "chars", "--desc", "--in", txt, "--out", rand, "--mode", "enum"});
    // With --out the new record goes to the file alone. Joining the two streams checks in one step
    // that both are empty.
    EXPECT_EQ(ran.out + ran.err, "");
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(bytes(rand),
              "[main]\r\nmode=ljmode\r\n[recordline]\r\nlinecount=1\r\n1=\xC2\xCC  \xBA\xEC  \xBA\xEC  \r\n");

    const struct {
        const char* name;
        Args args;
        std::string err;
        int status;
    } refusals[] = {
        {"in_not_a_record_file", {"join", "--in", path("r.dat")}, line(text::onlyreadrandtxt), 1},
        {"in_missing",
         {"join", "--in", path("missing.txt")},
         "Cannot open file \"" + path("missing.txt") + "\". No such file or directory.\n",
         2},
        {"out_not_a_record_file",
         {"join", "--in", txt, "--out", path("r.dat"), "--mode", "range"},
         line(text::onlyrandtxt),
         1},
        {"message_writes_no_file",
         {"breaklines", "--per", "0", "--in", txt, "--out", other, "--mode", "range"},
         line(text::linezero),
         1},
        {"failure_writes_no_file",
         {"sort", "--by", "number", "--asc", "--in", txt, "--out", other, "--mode", "range"},
         failurelines(text::notinteger, "红"),
         2},
    };
    for (const auto& r : refusals) {
        ran = runcli(r.args);
        // The rows that get as far as reading a record all name an --out file, and the unchanged
        // record is then not printed, where the runs without --out in the previous test do print
        // it.
        EXPECT_EQ(ran.out, "") << r.name;
        EXPECT_EQ(ran.err, r.err) << r.name;
        EXPECT_EQ(ran.status, r.status) << r.name;
    }
    EXPECT_EQ(bytes(other), "");
    EXPECT_EQ(bytes(path("r.dat")), "");
}

// Saved configurations, listed and drawn from a store or given on the command line.
TEST_F(Files, SavedConfigurations)
{
    const std::string store = path("config.ini");
    // Saved configurations are numbered from 1 in this order. The second is named "9" on purpose:
    // --saved 2 has to find it by number, and --saved 9, with only four entries, by name. The
    // drawable ones hold a single value per dimension, so their batches are the same for any seed.
    // The last has a mode name that can be listed but not drawn.
    storage::saveconfigs(store, {
                                    {"七", "范围模式", "(7;7;1)%(3)%(允许重复;)"},
                                    {"9", "列举模式", "(红)%(2)%(允许重复;换行记录)"},
                                    {"", "多维模式", "(2)%(<1*范围类型*{7;7;1}*不允许>!<2*列举类型*{a}*允许>)%(1)%()"},
                                    {"手改", "其他模式", "(1)"},
                                });
    const std::string nogbk = path("bad.ini");
    FILE* f = std::fopen(nogbk.c_str(), "wb");
    // The first 33 bytes are plain ASCII: 8 for the section line, 15 for the count, 5 for "[1]"
    // with its break and 5 for "name=". The byte 0x81 is therefore number 34, the position the
    // message must name. It opens a two-byte GBK character, which the carriage return after it
    // cannot complete.
    std::fputs("[main]\r\nconfigcount=1\r\n[1]\r\nname=\x81\r\n", f);
    std::fclose(f);
    // Only a name: the file is never created here, and the end of the test checks that the tool
    // did not create it either.
    const std::string missing = path("missing.ini");
    // Edited by hand: blanks around the mode name (范围模式 in GBK).
    const std::string padded = path("padded.ini");
    f = std::fopen(padded.c_str(), "wb");
    std::fputs("[main]\r\nconfigcount=1\r\n[1]\r\nname=padded\r\nmode = \t\xB7\xB6\xCE\xA7\xC4\xA3\xCA\xBD \r\n"
               "query=(7;7;1)%(2)%(\xD4\xCA\xD0\xED\xD6\xD8\xB8\xB4;)\r\n",
               f);
    std::fclose(f);

    const struct {
        const char* name;
        Args args;
        std::string out;
        std::string err;
        int status;
    } rows[] = {
        {"list",
         {"config", "list", "--store", store},
         "1\t七\t范围模式\t(7;7;1)%(3)%(允许重复;)\n2\t9\t列举模式\t(红)%(2)%(允许重复;换行记录)\n"
         "3\t\t多维模式\t(2)%(<1*范围类型*{7;7;1}*不允许>!<2*列举类型*{a}*允许>)%(1)%()\n4\t手改\t其他模式\t(1)\n",
         "",
         0},
        {"list_missing_store", {"config", "list", "--store", missing}, "", "", 0},
        {"list_store_not_gbk",
         {"config", "list", "--store", nogbk},
         "",
         "Cannot open file \"" + nogbk + "\". 文件的第34个字节起不是有效的GBK编码，无法读取.\n",
         2},
        {"saved_by_number", {"draw", "--saved", "1", "--store", store}, "7  7  7  \n", "", 0},
        {"saved_by_name", {"draw", "--store", store, "--saved", "七", "--seed", "3"}, "7  7  7  \n", "", 0},
        {"number_before_name", {"draw", "--saved", "2", "--store", store}, "红  红  \n", "", 0},
        {"name_that_is_no_row_number", {"draw", "--saved", "9", "--store", store}, "红  红  \n", "", 0},
        {"saved_multi_dimension", {"draw", "--saved", "3", "--store", store}, "(7,a)  \n", "", 0},
        {"saved_mode_name_unknown",
         {"draw", "--saved", "4", "--store", store},
         "",
         "tavelko-cli: saved configuration 4 has the mode name \"其他模式\", which names no mode\n",
         1},
        {"list_mode_name_with_blanks",
         {"config", "list", "--store", padded},
         "1\tpadded\t范围模式\t(7;7;1)%(2)%(允许重复;)\n",
         "",
         0},
        {"saved_mode_name_with_blanks", {"draw", "--saved", "1", "--store", padded}, "7  7  \n", "", 0},
        {"saved_not_there",
         {"draw", "--saved", "5", "--store", store},
         "",
         "tavelko-cli: no saved configuration is numbered or named \"5\" in " + store + "\n",
         1},
        {"saved_in_a_missing_store",
         {"draw", "--saved", "1", "--store", missing},
         "",
         "tavelko-cli: no saved configuration is numbered or named \"1\" in " + missing + "\n",
         1},
        {"range_text_no_repeat",
         {"draw", "--mode", "range", "--config", "(0.5;0.5;0.5)%(2)%(;)"},
         "",
         capacitylines("1", "2"),
         1},
        {"range_text_with_repeats",
         {"draw", "--mode", "range", "--config", "(0.5;0.5;0.5)%(2)%(允许重复;)"},
         "0.5  0.5  \n",
         "",
         0},
        {"range_text_empty", {"draw", "--mode", "range", "--config", ""}, "", line(text::minempty), 1},
        {"enum_text", {"draw", "--mode", "enum", "--config", "(a a)%(3)%(允许重复)"}, "a  a  a  \n", "", 0},
        {"enum_text_capacity", {"draw", "--mode", "enum", "--config", "(a a)%(3)%(;)"}, "", capacitylines("1", "3"), 1},
        {"dim_text_three_hundred_rows_of_which_one_counts",
         {"draw", "--mode", "dim", "--config",
          "(1)%(<1*列举类型*{z}*允许>" +
              [] {
                  // Called on the spot to append rows 2 to 300, each joined by "!". The text
                  // declares just one dimension in its first parentheses, so only the row with z
                  // may count and the tuple is "(z)"; a tool that went by the number of rows would
                  // print 300 values in each.
                  std::string more;
                  for (int i = 2; i <= 300; ++i)
                      more += "!<" + std::to_string(i) + "*列举类型*{x}*允许>";
                  return more;
              }()
              + ")%(2)%()"},
         "(z)  (z)  \n",
         "",
         0},
        {"dim_text_missing_row",
         {"draw", "--mode", "dim", "--config", "(2)%(<1*列举类型*{z}*允许>)%(2)%()"},
         "",
         line(text::typeempty),
         1},
        {"dim_text_count_zero", {"draw", "--mode", "dim", "--config", "(0)"}, "", line(text::wszero), 1},
        {"dim_text_count_too_high", {"draw", "--mode", "dim", "--config", "(10001)"}, "", line(text::wstoomany), 1},
        {"dim_text_count_empty",
         {"draw", "--mode", "dim", "--config", "()"},
         "",
         failurelines(text::notinteger, ""),
         2},
        {"dim_text_count_letters",
         {"draw", "--mode", "dim", "--config", "(abc)"},
         "",
         failurelines(text::notinteger, "abc"),
         2},

        {"config_without_list", {"config"}, "", usageline, 64},
        {"config_other_word", {"config", "show"}, "", usageline, 64},
        {"config_list_seed", {"config", "list", "--seed", "1"}, "", usageline, 64},
        {"draw_nothing", {"draw"}, "", usageline, 64},
        {"draw_mode_without_text", {"draw", "--mode", "range"}, "", usageline, 64},
        {"draw_text_without_mode", {"draw", "--config", "(1;1;1)%(1)%()"}, "", usageline, 64},
        {"draw_unknown_mode", {"draw", "--mode", "ranges", "--config", "(1;1;1)%(1)%()"}, "", usageline, 64},
        {"draw_saved_and_text", {"draw", "--saved", "1", "--mode", "range", "--config", "x"}, "", usageline, 64},
        {"draw_text_from_a_store", {"draw", "--mode", "range", "--config", "x", "--store", store}, "", usageline, 64},
        {"draw_saved_twice", {"draw", "--saved", "1", "--saved", "2"}, "", usageline, 64},
    };
    // All rows share the stores made above, so they also rely on listing and drawing leaving those
    // files as they were.
    for (const auto& row : rows) {
        const Ran ran = runcli(row.args);
        EXPECT_EQ(ran.out, row.out) << row.name;
        EXPECT_EQ(ran.err, row.err) << row.name;
        EXPECT_EQ(ran.status, row.status) << row.name;
    }
    EXPECT_FALSE(std::filesystem::exists(missing)); // listing and drawing create no store
}

// Without --store the tool reads the store of the application installed beside it.
TEST_F(Files, TheApplicationsStoreBesideTheTool)
{
    const std::string bin = path("bin");
    std::filesystem::create_directory(bin);
    // The tool looks for its store beside its own executable, so it is copied to a folder where
    // the test can place a config.ini next to it. Copying keeps the file's permissions, and with
    // them the right to run it.
    std::filesystem::copy_file(TAVELKO_CLI, bin + "/tavelko-cli");
    storage::saveconfigs(bin + "/config.ini", {{"一", "列举模式", "(1)%(2)%(允许重复;)"}});
    // The shell runs the draw only if the listing succeeded, so one exit status covers both
    // commands and their outputs follow each other in one stream. The quotes keep the path to the
    // tool a single word.
    FILE* pipe =
        popen(("'" + bin + "/tavelko-cli' config list && '" + bin + "/tavelko-cli' draw --saved 一").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    // Reads until the shell and the tool have closed their end. Closing the pipe sooner could cut
    // the tool off in the middle of writing and change the status checked below.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, got);
    // pclose waits for the shell to end and returns its status, so 0 here means that both commands
    // succeeded.
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(out, "1\t一\t列举模式\t(1)%(2)%(允许重复;)\n1  1  \n");
}

} // namespace
