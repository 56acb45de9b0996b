// SPDX-License-Identifier: GPL-3.0-or-later
// tavelko-cli --version, and the bash completion offering what the tool's own
// table of subcommands takes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "commandline.h"

namespace {

using Words = std::set<std::string>;

// What a command prints on standard output, and its exit status.
struct Ran {
    std::string out;
    // Stays -1 when the command could not be started or was ended by a signal, so it cannot be
    // mistaken for an exit status, which lies between 0 and 255.
    int status = -1;
};

// popen hands the command to sh, so callers must quote whatever the shell would split or expand.
// Standard error is not captured and goes wherever the test's own does.
Ran run(const std::string& command)
{
    Ran ran;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return ran;
    char buffer[4096];
    // A read of zero bytes ends the loop. Only the bytes read are appended, as the buffer is not
    // null-terminated.
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        ran.out.append(buffer, got);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code: an exit with 64 has to be unpacked before
    // it compares equal to 64.
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so it
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'. An empty word
// becomes '', which still counts as a word.
std::string quoted(const std::string& word)
{
    std::string out = "'";
    for (const char c : word)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class Completion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("tavelko-completion-" + std::to_string(::getpid()));
        // Creates the folder and sub in one call. This has to come before the files, because an
        // ofstream does not create missing folders.
        std::filesystem::create_directories(folder / "sub");
        // a.rand and b.txt are the names expected where a record file is asked for, c.dat only
        // where any file will do, and a.rand.bak checks that .rand in the middle of a name is not
        // enough.
        for (const char* name : {"a.rand", "b.txt", "c.dat", "a.rand.bak"})
            std::ofstream(folder / name) << "x";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The words the completion offers for the command line typed so far, the cursor
    // at the end of its last word.
    Words offered(const std::vector<std::string>& typed) const
    {
        // Word 0 is the command itself, so the index of the last typed word equals typed.size():
        // for {"d"} the words are tavelko-cli and d, and COMP_CWORD is 1.
        std::string words = "tavelko-cli";
        for (const std::string& word : typed)
            words += " " + quoted(word);
        // Sets by hand the variables bash would set on a Tab, calls the completion function
        // directly and prints its replies one to a line.
        const std::string script = "source " + quoted(TAVELKO_COMPLETION) + "; COMP_WORDS=(" + words
                                   + "); COMP_CWORD=" + std::to_string(typed.size())
                                   + "; _tavelko_cli; printf '%s\\n' \"${COMPREPLY[@]}\"";
        // Quoted twice over: each word for bash inside the script, then the whole script for the
        // sh that popen starts. The cd comes first because file names are completed relative to
        // the current folder, and the two flags keep the user's startup files from changing the
        // result.
        const Ran ran = run("cd " + quoted(folder.string()) + " && bash --norc --noprofile -c " + quoted(script));
        EXPECT_EQ(ran.status, 0) << script;
        Words out;
        std::istringstream lines(ran.out);
        // With no replies printf still prints one empty line, so blank lines are dropped and the
        // result is an empty set. Being a set, it also hides the order and any repeats.
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                out.insert(line);
        return out;
    }

    std::filesystem::path folder;
};

TEST(Version, PrintsTheProjectVersion)
{
    const Ran ran = run(std::string(TAVELKO_CLI) + " --version");
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.out, "tavelko-cli " TAVELKO_VERSION "\n");
    // Only alone: after a subcommand it is an option the subcommand does not know.
    EXPECT_EQ(run(std::string(TAVELKO_CLI) + " range --version 2>/dev/null").status, 64);
}

// The expected words come from the tool's own table, so a subcommand or option added there fails
// this test until the completion offers it too.
TEST_F(Completion, OffersEverySubcommandAndTheOptionsOfEach)
{
    Words subcommands = {"--help", "--version"};
    for (const auto& row : tavelko::cli::subcommandoptions())
        subcommands.insert(std::string(row.name));
    EXPECT_EQ(offered({""}), subcommands);
    // Spelled out rather than taken from the table, so a new subcommand starting with d has to be
    // added here as well.
    EXPECT_EQ(offered({"d"}), (Words{"dim", "draw", "dedupe"}));

    for (const auto& row : tavelko::cli::subcommandoptions()) {
        SCOPED_TRACE(std::string(row.name));
        Words options = {"--help"};
        for (const std::string_view option : row.options)
            options.insert(std::string(option));
        // read, write, verify and config take a word of their own first.
        std::vector<std::string> typed = {std::string(row.name)};
        // Without this word the cursor would still stand on the first argument, where file names
        // or list are offered instead of options.
        if (row.name == "read" || row.name == "write" || row.name == "verify" || row.name == "config")
            typed.push_back(row.name == "config" ? "list" : "a.rand");
        // An empty last word is a cursor after a space: nothing is typed yet, so no option is
        // filtered out by a prefix.
        typed.push_back("");
        EXPECT_EQ(offered(typed), options);
    }
}

TEST_F(Completion, OffersTheValuesOfEachOptionAndEachOptionOnce)
{
    // The last entry of typed is the word under the cursor, and words is the complete set
    // expected, so one offer too many fails as surely as one missing.
    const struct {
        const char* name;
        std::vector<std::string> typed;
        Words words;
    } cases[] = {
        {"record files and folders", {"read", ""}, {"a.rand", "b.txt", "sub"}},
        {"record files for --in", {"sort", "--in", ""}, {"a.rand", "b.txt", "sub"}},
        {"any file for --store", {"config", "list", "--store", "c"}, {"c.dat"}},
        {"record files to verify", {"verify", ""}, {"a.rand", "b.txt", "sub"}},
        {"any file for --roster", {"rounds", "--roster", "c"}, {"c.dat"}},
        {"encodings of a draw's file", {"rounds", "--out", "x.rand", "--encoding", ""}, {"gbk", "utf-8"}},
        {"config's word", {"config", ""}, {"list"}},
        {"modes", {"write", "x.rand", "--mode", ""}, {"range", "enum", "dim"}},
        {"encodings to read", {"read", "x.txt", "--encoding", ""}, {"auto", "gbk", "utf-8"}},
        {"encodings to write", {"write", "x.txt", "--encoding", ""}, {"gbk", "utf-8"}},
        {"replace kinds", {"replace", "--kind", ""}, {"one", "range", "set"}},
        {"filter conditions", {"filter", "--cond", ""}, {"between", "eq", "gt", "lt", "ge", "le", "in"}},
        {"sort kinds", {"sort", "--by", ""}, {"number", "chars"}},
        {"frequency orders", {"freq", "--by", ""}, {"value", "count"}},
        {"freq's flags once", {"freq", "--csv", "--"}, {"--in", "--by", "--fair", "--range", "--set", "--help"}},
        {"the file export writes", {"export", "--in", "a.rand", "--xlsx", "c"}, {"c.dat"}},
        {"a value of the user's", {"range", "--min", ""}, {}},
        {"a dimension's number", {"dim", "--no-repeat", ""}, {}},
        {"a flag is no value", {"range", "--no-repeat", "--c"}, {"--count"}},
        {"options once", {"range", "--min", "1", "--m"}, {"--max"}},
        {"dimensions again",
         {"dim", "--range", "1;6;1", "--count", "3", "--"},
         {"--range", "--enum", "--no-repeat", "--seed", "--help"}},
        {"unknown subcommand", {"ranges", ""}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(offered(c.typed), c.words) << c.name;
}

} // namespace
