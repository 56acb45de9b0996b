// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QDir>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../systemfaults.h"
#include "configstore.h"
#include "errors.h"
#include "filebytes.h"
#include "files.h"
#include "gbk.h"

using namespace tavelko;
using namespace tavelko::storage;
using namespace storagetest;

namespace {

// A store's lines in UTF-8, joined by CR LF and ended by one, then in GBK.
std::string gbklines(const std::vector<std::string>& lines)
{
    // Every line gets its own CR LF, the last one too: {"[main]", "configcount=0"} becomes
    // "[main]\r\nconfigcount=0\r\n", and an empty list gives an empty file.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return togbk(text);
}

// One string for a whole table keeps failure messages readable. Empty fields leave the bars
// standing, so a configuration with nothing in it gives "[||]", while an empty table gives "".
std::string describe(const std::vector<SavedConfiguration>& table)
{
    std::string out;
    for (const SavedConfiguration& c : table)
        out += "[" + c.name + "|" + c.mode + "|" + c.text + "]";
    return out;
}

// The store of the example: two configurations, the second without a name.
const std::vector<std::string> examplelines = {
    "[main]",        "configcount=2",
    "[1]",           "name=示例",
    "mode=范围模式", "query=(1;100;1)%(10)%(允许重复;)",
    "[2]",           "name=",
    "mode=多维模式", "query=(2)%(<1*范围类型*{0;1;0.1}*允许>!<2*列举类型*{3 5 7}*不允许>)%(5)%(换行记录)",
};
// The same two configurations as in examplelines, in the same order. Tests save one and expect the
// other, so a change to either needs the same change in its partner.
const std::vector<SavedConfiguration> exampletable = {
    {"示例", "范围模式", "(1;100;1)%(10)%(允许重复;)"},
    {"", "多维模式", "(2)%(<1*范围类型*{0;1;0.1}*允许>!<2*列举类型*{3 5 7}*不允许>)%(5)%(换行记录)"},
};

// Each test works in a fresh temporary folder, so a store left by one test cannot reach the next.
class ConfigStore : public ::testing::Test {
protected:
    std::string path(const char* name = "config.ini") const { return dir.filePath(name).toStdString(); }
    // Hidden and system entries are listed too, so that a temporary file left by a save shows up
    // whatever its name.
    QStringList entries(const QString& folder = {}) const
    {
        return QDir(folder.isEmpty() ? dir.path() : folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QTemporaryDir dir;
};

} // namespace

// ---------------------------------------------------------------------------
// Loading

TEST_F(ConfigStore, TheExampleStoreByteForByte)
{
    // The names and modes are spelled as GBK bytes, two for each Chinese character: 示例 is CA BE C0
    // FD. The longer texts go through togbk.
    const std::string bytes =
        "[main]\r\nconfigcount=2\r\n[1]\r\nname=\xCA\xBE\xC0\xFD\r\nmode=\xB7\xB6\xCE\xA7\xC4\xA3\xCA\xBD\r\n"
        "query=(1;100;1)%(10)%("
        + togbk("允许重复")
        + ";)\r\n[2]\r\nname=\r\nmode=\xB6\xE0\xCE\xAC\xC4\xA3\xCA\xBD\r\n"
          "query="
        + togbk("(2)%(<1*范围类型*{0;1;0.1}*允许>!<2*列举类型*{3 5 7}*不允许>)%(5)%(换行记录)") + "\r\n";
    // This ties gbklines to bytes written by hand. Later tests build their expected files with it,
    // so it has to be right before their results mean anything.
    ASSERT_EQ(bytes, gbklines(examplelines));

    // The file is compared once after saving and again after both readers have run, since
    // loadconfigs is able to write and must leave an existing store as it is.
    saveconfigs(path(), exampletable);
    EXPECT_EQ(get(path()), bytes);
    EXPECT_EQ(describe(readconfigs(path())), describe(exampletable));
    EXPECT_EQ(describe(loadconfigs(path())), describe(exampletable));
    EXPECT_EQ(get(path()), bytes);
}

TEST_F(ConfigStore, CountsAndSectionsAsTheyAreRead)
{
    const std::vector<std::string> twosections = {"[1]", "name=a", "mode=列举模式", "query=x",
                                                  "[2]", "name=b", "mode=多维模式", "query=y"};
    const std::string a = "[a|列举模式|x]", b = "[b|多维模式|y]";
    // The head is taken by value, so each row gets its own list and twosections stays unchanged
    // for the next one.
    const auto with = [&](std::vector<std::string> head, const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // What a count of 10000 gives when no section exists: each missing name becomes 配置 with the
    // section's number, each missing mode 范围模式, and the text is empty.
    std::string tenthousand;
    for (int i = 1; i <= 10000; ++i)
        tenthousand += "[配置" + std::to_string(i) + "|范围模式|]";
    // Up to a count of 10000, a missing section still gives a row of defaults: a count of 3 with
    // two sections adds 配置3. From 10001 on, just the sections present are read, in the order of
    // their numbers: the huge count over [5], [01], [2] and [ 3 ] gives 2, 3 and 5. [01] and [3x]
    // are no section numbers, and 2147483648 is above the count. A count that is missing,
    // unreadable, negative or beyond 32 bits gives an empty table.
    const struct {
        const char* name;
        std::vector<std::string> lines;
        std::string table;
    } rows[] = {
        {"no_main_section", twosections, ""},
        {"no_count", with({"[main]", "other=1"}, twosections), ""},
        {"count_not_a_number", with({"[main]", "configcount=abc"}, twosections), ""},
        {"count_empty", with({"[main]", "configcount="}, twosections), ""},
        {"count_negative", with({"[main]", "configcount=-1"}, twosections), ""},
        {"count_zero", with({"[main]", "configcount=0"}, twosections), ""},
        {"count_beyond_32_bits", with({"[main]", "configcount=2147483648"}, twosections), ""},
        {"count_below_the_sections", with({"[main]", "configcount=1"}, twosections), a},
        {"count_with_blanks", with({"[main]", "configcount= 2 "}, twosections), a + b},
        {"count_hexadecimal", with({"[main]", "configcount=$2"}, twosections), a + b},
        {"count_three_with_two_sections", with({"[main]", "configcount=3"}, twosections), a + b + "[配置3|范围模式|]"},
        {"count_above_the_defaulted_reads_only_sections_present",
         with({"[main]", "configcount=2147483647"}, twosections), a + b},
        {"huge_count_skips_gaps_and_foreign_numbers",
         {"[main]", "configcount=2147483647", "[5]", "name=five", "[01]", "name=zero one", "[2]", "name=two", "[ 3 ]",
          "mode=多维模式", "[3x]", "name=x", "[2147483648]", "name=too big"},
         "[two|范围模式|][配置3|多维模式|][five|范围模式|]"},
        {"huge_count_ends_at_the_highest_section_at_or_below_it",
         {"[main]", "configcount=10001", "[1]", "name=one", "[10001]", "name=last", "[10002]", "name=beyond"},
         "[one|范围模式|][last|范围模式|]"},
        {"the_most_defaulted_rows", {"[main]", "configcount=10000"}, tenthousand},
        {"one_more_reads_only_sections_present", {"[main]", "configcount=10001"}, ""},
        {"missing_keys_read_their_defaults",
         {"[main]", "configcount=2", "[2]", "other=1"},
         "[配置1|范围模式|][配置2|范围模式|]"},
        {"empty_values_are_empty", {"[main]", "configcount=1", "[1]", "name=", "mode=", "query="}, "[||]"},
        {"values_verbatim",
         {"[main]", "configcount=1", "[1]", "name=  a=b ; [c]  ", "query= (1)"},
         "[  a=b ; [c]  |范围模式| (1)]"},
        // The mode name is matched against the modes' names: blanks around it, as
        // around configcount, are no part of it.
        {"mode_names_without_blanks_around_them",
         {"[main]", "configcount=4", "[1]", "mode = 范围模式 ", "[2]", "mode=\t列举模式\t ", "[3]",
          "mode=  其他 模式  ", "[4]", "mode= \t "},
         "[配置1|范围模式|][配置2|列举模式|][配置3|其他 模式|][配置4||]"},
        {"names_ignore_case_and_blanks",
         {"[MAIN]", "ConfigCount = 1", " [ 1 ] ", "NAME = n", "Mode=列举模式"},
         "[ n|列举模式|]"},
        {"first_of_duplicates",
         {"[main]", "configcount=1", "[1]", "name=first", "name=second", "[1]", "name=third"},
         "[first|范围模式|]"},
        {"unknown_mode_name_kept",
         {"[main]", "configcount=1", "[1]", "name=n", "mode=其他模式", "query=q"},
         "[n|其他模式|q]"},
        {"comments_and_stray_lines",
         {"; note", "[main]", "configcount=1", "junk", "[1]", ";name=no", "name=yes"},
         "[yes|范围模式|]"},
    };
    // Each row overwrites the same store. Both readers must agree on it, as they differ just in
    // what they do when the file is missing.
    for (const auto& row : rows) {
        put(path(), gbklines(row.lines));
        EXPECT_EQ(describe(readconfigs(path())), row.table) << row.name;
        EXPECT_EQ(describe(loadconfigs(path())), row.table) << row.name;
        EXPECT_EQ(get(path()), gbklines(row.lines)) << row.name; // loading writes nothing
    }
}

// A hand-edited mode name goes back to the file as it is read.
TEST_F(ConfigStore, AModeNameWithBlanksIsSavedBackWithout)
{
    // Names and modes differ here: " n " is the user's text and keeps its blanks, while the mode
    // loses those on both sides. The key is also written back without the blank before its equals
    // sign.
    put(path(), gbklines({"[main]", "configcount=1", "[1]", "name= n ", "mode = 多维模式 \t", "query=(1)"}));
    saveconfigs(path(), readconfigs(path()));
    EXPECT_EQ(get(path()), gbklines({"[main]", "configcount=1", "[1]", "name= n ", "mode=多维模式", "query=(1)"}));
}

TEST_F(ConfigStore, LineEndsLongValuesAndEmptyFiles)
{
    // A value of 100 KiB shows that no line length limit cuts it.
    const std::string query(100 * 1024, '7');
    // LF and a lone CR both end a line in the same file, and the last line counts although nothing
    // ends it. The first section has no mode and the second no query, so they read as 范围模式 and an
    // empty text.
    put(path(), "[main]\nconfigcount=2\n[1]\nname=lf\nquery=" + query + "\n[2]\rname=cr\rmode=" + togbk("多维模式"));
    const auto table = readconfigs(path());
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0], (SavedConfiguration{"lf", "范围模式", query}));
    EXPECT_EQ(table[1], (SavedConfiguration{"cr", "多维模式", ""}));

    // An empty file is not a missing one: loadconfigs writes its starting content just for the
    // latter.
    put(path(), "");
    EXPECT_TRUE(readconfigs(path()).empty());
    EXPECT_TRUE(loadconfigs(path()).empty());
    EXPECT_EQ(get(path()), ""); // an empty store exists and is left alone
}

TEST_F(ConfigStore, AMissingStoreIsCreatedOnlyAtStartUp)
{
    // This has to come before the call to loadconfigs, which creates the file and would hide a
    // reader that did so too.
    EXPECT_TRUE(readconfigs(path()).empty());
    EXPECT_FALSE(exists(path()));

    EXPECT_TRUE(loadconfigs(path()).empty());
    EXPECT_EQ(get(path()), "[main]\r\nconfigcount=0\r\n");

    // The user's configuration folder need not exist yet.
    const std::string nested = path("user/Tavelko/config.ini");
    // Two levels of folders are missing here, and loadconfigs makes both before it writes the
    // store.
    EXPECT_TRUE(loadconfigs(nested).empty());
    EXPECT_EQ(get(nested), "[main]\r\nconfigcount=0\r\n");
}

TEST_F(ConfigStore, FilesThatCannotBeReadNameThePath)
{
    // The bad byte is the 34th: the lines before it take 8, 15 and 5 bytes, which makes 28, and
    // "name=" brings that to 33. 0x81 begins a two-byte character, but the CR after it cannot end
    // one.
    put(path(), "[main]\r\nconfigcount=1\r\n[1]\r\nname=\x81\r\n");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    // Saving is expected to fail with the same message as reading, since it has to read the old
    // store to keep its foreign content. A store that cannot be read is therefore not overwritten.
    const struct {
        const char* name;
        std::string file;
        std::string message;
    } rows[] = {
        {"not gbk", path(), "Cannot open file \"" + path() + "\". 文件的第34个字节起不是有效的GBK编码，无法读取"},
        {"directory", path("folder.ini"), "Cannot open file \"" + path("folder.ini") + "\". Is a directory"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(failure([&] { (void)readconfigs(row.file); }), row.message) << row.name;
        EXPECT_EQ(failure([&] { (void)loadconfigs(row.file); }), row.message) << row.name;
        EXPECT_EQ(failure([&] { saveconfigs(row.file, exampletable); }), row.message) << row.name;
    }
    // After three failed calls on each path the unreadable store still has its bytes, and no other
    // file has appeared beside it.
    EXPECT_EQ(get(path()), "[main]\r\nconfigcount=1\r\n[1]\r\nname=\x81\r\n");
    EXPECT_EQ(entries(), (QStringList{"config.ini", "folder.ini"}));
}

// ---------------------------------------------------------------------------
// Saving

TEST_F(ConfigStore, SavingKeepsForeignContentAndRemovesTheOldSectionsWhole)
{
    // The single row that most cases save. Its text holds a blank, percent signs and a semicolon,
    // which must reach the file unchanged.
    const std::vector<SavedConfiguration> one = {{"新", "列举模式", "(a b)%(2)%(;)"}};
    const std::vector<SavedConfiguration> three = {{"a", "范围模式", "(1;2;1)%(1)%(;)"},
                                                   {"b", "列举模式", "(x)%(1)%(;)"},
                                                   {"c", "多维模式", "(1)%(<1*列举类型*{a}*允许>)%(1)%()"}};
    // The old count decides which sections are the store's own. With a count of 2, [1] and [2] go
    // whole, the key "foreign" included, while [01] and [5] stay. The new count takes the old
    // one's place in [main], and the new sections follow at the end. A huge old count removes [2],
    // [7] and [2147483647] alike. Where the old count is no number, [1] survives: its name is
    // replaced in place, and mode and query come after the foreign key.
    const struct {
        const char* name;
        std::vector<std::string> before;
        std::vector<SavedConfiguration> table;
        std::vector<std::string> after;
    } rows[] = {
        {"foreign_sections_entries_and_lines_kept",
         {"; kept", "[other]", "k=v", "[main]", "configcount=2", "version=3", "", "[1]", "name=old", "foreign=gone",
          "[01]", "name=not a number", "[2]", "name=old2", "[5]", "name=beyond the count"},
         one,
         {"; kept", "[other]", "k=v", "[main]", "configcount=1", "version=3", "", "[01]", "name=not a number", "[5]",
          "name=beyond the count", "[1]", "name=新", "mode=列举模式", "query=(a b)%(2)%(;)"}},
        {"empty_table_writes_a_zero_count",
         {"[main]", "configcount=3", "[1]", "name=a", "[2]", "name=b", "[3]", "name=c"},
         {},
         {"[main]", "configcount=0"}},
        {"deleting_row_one_of_three_renumbers",
         {"[main]", "configcount=3", "[1]", "name=a", "[2]", "name=b", "[3]", "name=c"},
         {three[1], three[2]},
         {"[main]", "configcount=2", "[1]", "name=b", "mode=列举模式", "query=(x)%(1)%(;)", "[2]", "name=c",
          "mode=多维模式", "query=(1)%(<1*列举类型*{a}*允许>)%(1)%()"}},
        {"every_occurrence_of_an_old_section_removed",
         {"[main]", "configcount=1", "[1]", "name=a", "[x]", "[1]", "name=again"},
         {},
         {"[main]", "configcount=0", "[x]"}},
        {"huge_old_count_removes_the_sections_present",
         {"[main]", "configcount=2147483647", "[2]", "name=b", "[7]", "name=g", "[2147483647]", "name=last"},
         one,
         {"[main]", "configcount=1", "[1]", "name=新", "mode=列举模式", "query=(a b)%(2)%(;)"}},
        // With no old count nothing is removed: row 1 is written into the section there.
        {"old_count_not_a_number_removes_nothing",
         {"[main]", "configcount=abc", "[1]", "name=old", "foreign=kept"},
         one,
         {"[main]", "configcount=1", "[1]", "name=新", "foreign=kept", "mode=列举模式", "query=(a b)%(2)%(;)"}},
        {"no_main_section_yet",
         {"[other]", "k=v"},
         one,
         {"[other]", "k=v", "[main]", "configcount=1", "[1]", "name=新", "mode=列举模式", "query=(a b)%(2)%(;)"}},
    };
    for (const auto& row : rows) {
        // The old store is put back for each row, so that no case builds on the result of the one
        // before.
        put(path(), gbklines(row.before));
        saveconfigs(path(), row.table);
        EXPECT_EQ(get(path()), gbklines(row.after)) << row.name;
        // The bytes may be right and still be read differently, so the saved file must also give
        // back the table it was made from.
        EXPECT_EQ(describe(readconfigs(path())), describe(row.table)) << row.name;
    }
}

TEST_F(ConfigStore, LfOnlyStoreIsRewrittenWithCrLf)
{
    // The kept section changes its line ends too, as the whole file is written anew. [1] moves
    // behind [keep] because the old section is removed and the new one added at the end.
    put(path(), "[main]\nconfigcount=1\n[1]\nname=a\n[keep]\nk=v\n");
    saveconfigs(path(), {{"b", "范围模式", "q"}});
    EXPECT_EQ(get(path()), "[main]\r\nconfigcount=1\r\n[keep]\r\nk=v\r\n[1]\r\nname=b\r\nmode=" + togbk("范围模式")
                               + "\r\nquery=q\r\n");
}

TEST_F(ConfigStore, ValuesGoBackWhole)
{
    // Values that could be taken for the file's own syntax: blanks at the ends, equals signs and
    // semicolons, a name that looks like a section header, and a row of empty fields, which must
    // not come back as defaults. The modes have no blanks around them, since reading would drop
    // those.
    const std::vector<SavedConfiguration> table = {
        {"  blanks and = and ; ", "其他模式", std::string(100 * 1024, '%')},
        {"", "", ""},
        {"[1]", "范围模式", "(1;100;1)%(10)%(允许重复;)"},
    };
    saveconfigs(path(), table);
    EXPECT_EQ(readconfigs(path()), table);
}

TEST_F(ConfigStore, FailedSavesLeaveTheOldFileAsItWas)
{
    // The old store is written once, before the loop. Each failed save must leave it whole, so
    // every row starts from the same file without another write.
    const std::string old = gbklines(examplelines);
    put(path(), old);
    // A line break in a value would split its line and change what follows, so such a table is
    // refused. The message counts from 1: "c\nd" stands in the third configuration and gives 第3个.
    // The soft hyphen U+00AD and the emoji U+1F600 have no GBK form, and the message gives both
    // the character and its code.
    const struct {
        const char* name;
        std::vector<SavedConfiguration> table;
        bool inject;
        std::string message;
    } rows[] = {
        {"name without a gbk form",
         {{"a", "范围模式", ""}, {"😀", "范围模式", ""}},
         false,
         "文本中的字符“😀”（U+1F600）无法用GBK编码保存，文件未写入"},
        {"text without a gbk form",
         {{"a", "范围模式", "(\u00AD)%(1)%(;)"}},
         false,
         "文本中的字符“\u00AD”（U+00AD）无法用GBK编码保存，文件未写入"},
        {"line feed in a name",
         {{"a", "范围模式", ""}, {"b", "范围模式", ""}, {"c\nd", "范围模式", ""}},
         false,
         "第3个配置的名称、模式或配置文本中含有换行符，配置文件未写入"},
        {"carriage return in a text",
         {{"a", "范围模式", "(1)\r"}},
         false,
         "第1个配置的名称、模式或配置文本中含有换行符，配置文件未写入"},
        {"interrupted write", exampletable, true,
         "Cannot create file \"" + path() + "\". Writing canceled by application"},
    };
    for (const auto& row : rows) {
        // Armed right before the save that is to fail, so that no other write takes the failure
        // meant for it.
        if (row.inject)
            failnextwrite();
        EXPECT_EQ(failure([&] { saveconfigs(path(), row.table); }), row.message) << row.name;
        EXPECT_EQ(get(path()), old) << row.name;
    }
    EXPECT_EQ(entries(), QStringList{"config.ini"}); // no temporary file left behind

    // Nothing is created for a store that did not exist.
    EXPECT_NE(failure([&] { saveconfigs(path("new.ini"), {{"😀", "", ""}}); }), "(no failure)");
    // A refused table must not leave even an empty store behind, since that would no longer count
    // as missing at the next start.
    EXPECT_FALSE(exists(path("new.ini")));
}

TEST_F(ConfigStore, StoresTheUserMayNotWrite)
{
    const std::string folder = path("locked");
    // A temporary folder is open to its owner alone. The mode 0777 set below lets the user nobody
    // reach the files in it, so that what fails is the access under test and not the way there.
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    ::chmod(dir.path().toLocal8Bit().constData(), 0777);
    const std::string old = gbklines(examplelines);
    // Both files are written while their folder still allows it; the modes come afterwards. This
    // file is open to all in a closed folder, and readonly.ini is the reverse.
    put(folder + "/config.ini", old);
    put(path("readonly.ini"), old);
    ::chmod((folder + "/config.ini").c_str(), 0666);
    ::chmod(path("readonly.ini").c_str(), 0444);
    ::chmod(folder.c_str(), 0555);
    // Root may write whatever the modes say, so the checks mean something just for an ordinary
    // user. Where the test cannot act as one, it is skipped.
    if (const std::string why = systemfaults::cannotactasnobody({folder}); !why.empty())
        GTEST_SKIP() << why;
    // A save needs both the folder and the file to be writable. In "locked" the store itself has
    // mode 0666, yet the save is refused because the folder takes no new file. readonly.ini lies
    // in an open folder where it could be replaced, but its own mode is respected. The actions
    // refer to local variables and run in the loop below, while those still exist.
    const struct {
        const char* name;
        std::function<void()> action;
        std::string message;
    } rows[] = {
        {"save in a read-only folder", [&] { saveconfigs(folder + "/config.ini", {}); },
         "Cannot create file \"" + folder + "/config.ini\". Permission denied"},
        {"save a read-only file", [&] { saveconfigs(path("readonly.ini"), {}); },
         "Cannot create file \"" + path("readonly.ini") + "\". Existing file " + path("readonly.ini")
             + " is not writable"},
        {"create at start-up in a read-only folder", [&] { (void)loadconfigs(folder + "/new.ini"); },
         "Cannot create file \"" + folder + "/new.ini\". Permission denied"},
    };
    for (const auto& row : rows) {
        // The outcome comes back as text and is compared here, under the test's own user. The text
        // for a failed change of user must be looked at first, or it would be reported as a wrong
        // message.
        const std::string message = systemfaults::asnobody([&] { return failure(row.action); });
        if (message == "(cannot become nobody)")
            GTEST_SKIP() << "root without the right to become nobody";
        EXPECT_EQ(message, row.message) << row.name;
    }
    // Reading needs no write access.
    EXPECT_EQ(systemfaults::asnobody([&] { return describe(readconfigs(path("readonly.ini"))); }),
              describe(exampletable));
    ::chmod(folder.c_str(), 0755);
    // The folder is opened again first. Both stores must hold their old bytes, and the refused
    // attempts must have left no new file in the folder.
    EXPECT_EQ(get(folder + "/config.ini"), old);
    EXPECT_EQ(get(path("readonly.ini")), old);
    EXPECT_EQ(entries(QString::fromStdString(folder)), QStringList{"config.ini"});
}

// ---------------------------------------------------------------------------
// Where the store lives

TEST_F(ConfigStore, BesideTheExecutableWhenItsFolderOrFileIsWritable)
{
    ::chmod(dir.path().toLocal8Bit().constData(), 0777);
    // This folder is not made anywhere in the test: storepath names the place for the store and
    // does not need it to exist.
    const std::string user = path("user");
    for (const char* name : {"open", "shared", "locked"})
        ASSERT_TRUE(QDir(dir.path()).mkdir(name));
    // The three folders cover the cases: "open" is writable and has no store yet, "shared" is
    // closed but holds a writable store, and in "locked" both are closed. The stores must be put
    // in before their folders are closed.
    put(path("shared/config.ini"), "");
    put(path("locked/config.ini"), "");
    ::chmod(path("shared/config.ini").c_str(), 0666);
    ::chmod(path("locked/config.ini").c_str(), 0444);
    ::chmod(path("shared").c_str(), 0555);
    ::chmod(path("locked").c_str(), 0555);
    ::chmod(path("open").c_str(), 0777);
    if (const std::string why = systemfaults::cannotactasnobody({path("open"), path("locked")}); !why.empty())
        GTEST_SKIP() << why;

    // Where the folder is writable, the store belongs there even before it exists.
    EXPECT_EQ(storepath(path("open"), user), path("open/config.ini"));
    // A slash at the end of either argument must not be doubled in the result.
    EXPECT_EQ(storepath(path("open") + "/", user + "/"), path("open/config.ini"));
    // The four answers are joined into one string, one to a line, so that a single change of user
    // covers them. They stand for open, shared, locked and a folder that does not exist; the last
    // three fall back to the user's folder.
    const std::string decided = systemfaults::asnobody([&] {
        return storepath(path("open"), user) + "\n" + storepath(path("shared"), user) + "\n"
               + storepath(path("locked") + "/", user) + "\n" + storepath(path("missing"), user);
    });
    // The folders are opened again before the test can be skipped or fail, so that the temporary
    // folder can be removed with its contents.
    for (const char* name : {"shared", "locked"})
        ::chmod(path(name).c_str(), 0755);
    if (decided == "(cannot become nobody)")
        GTEST_SKIP() << "root without the right to become nobody";
    // A writable store in a read-only folder could not be replaced whole: the user's folder it is.
    EXPECT_EQ(decided,
              path("open/config.ini") + "\n" + user + "/config.ini\n" + user + "/config.ini\n" + user + "/config.ini");
}

// An installed copy, whose install step left the data folder beside the executables'
// folder, keeps its store in the user's folder even where it could write its own
// folder (root can): a build folder or a copy the user unpacked keeps it beside itself.
TEST_F(ConfigStore, AnInstalledCopyKeepsItsStoreInTheUsersFolder)
{
    const std::string user = path("user");
    // Each layout gets an executables' folder that anyone may write to. A store that still goes to
    // the user's folder does so because the copy is installed, not because access is denied.
    const auto layout = [&](const std::string& bin, bool installed) {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(bin)));
        ::chmod(bin.c_str(), 0777);
        if (installed) {
            // The place comes from the code under test, so the layout follows if that folder is
            // ever moved.
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(installeddatafolder(bin))));
        }
    };
    layout(path("usr/bin"), true);
    layout(path("build/bin"), false);
    // Another program's data beside the executables' folder does not make an installation.
    layout(path("other/bin"), false);
    // Here share exists beside bin but holds another name, so looking for share alone would
    // wrongly find an installation.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path("other/share/other"))));
    const struct {
        const char* name;
        std::string folder;
        std::string store;
    } rows[] = {
        {"installed", path("usr/bin"), user + "/config.ini"},
        {"installed, named with a slash", path("usr/bin") + "/", user + "/config.ini"},
        {"a build folder", path("build/bin"), path("build/bin/config.ini")},
        {"beside another program's data", path("other/bin"), path("other/bin/config.ini")},
    };
    for (const auto& row : rows) {
        // The expected answer is taken from the store's place: a copy counts as installed exactly
        // where its store goes to the user's folder. This works because none of the executables'
        // folders begins with that path; "usr/bin" and "user" part at their third letter.
        EXPECT_EQ(installedcopy(row.folder), row.store.starts_with(user)) << row.name;
        EXPECT_EQ(storepath(row.folder, user), row.store) << row.name;
    }
}

TEST(ConfigStoreFolder, TheUsersConfigurationFolderOfTheApplication)
{
    // The value is copied, since the pointer from getenv may not survive the changes made below.
    // An unset variable gives nullopt and so stays apart from one set to an empty string.
    const auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    // Both are saved before the first row changes them, as the loop overwrites them for the whole
    // process.
    const std::optional<std::string> xdg = keep("XDG_CONFIG_HOME"), home = keep("HOME");
    // A null pointer means that the variable is unset for that row. The first two rows must give
    // the same folder, so a slash at the end of XDG_CONFIG_HOME is not doubled. The last row takes
    // its expected folder from the password entry of the user running the test.
    struct Row {
        const char* xdg;
        const char* home;
        std::string folder;
    } rows[] = {
        {"/tmp/tavelko-xdg", "/home/someone", "/tmp/tavelko-xdg/Tavelko"},
        {"/tmp/tavelko-xdg/", "/home/someone", "/tmp/tavelko-xdg/Tavelko"},
        // A relative XDG_CONFIG_HOME is ignored, as the desktop's rules say.
        {"relative", "/home/someone", "/home/someone/.config/Tavelko"},
        {nullptr, "/home/someone", "/home/someone/.config/Tavelko"},
        // Without HOME, the home folder the password file gives the user.
        {nullptr, nullptr, std::string(::getpwuid(::getuid())->pw_dir) + "/.config/Tavelko"},
    };
    for (const Row& row : rows) {
        if (row.xdg)
            ::setenv("XDG_CONFIG_HOME", row.xdg, 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        if (row.home)
            ::setenv("HOME", row.home, 1);
        else
            ::unsetenv("HOME");
        // Asked afresh for each row, so an answer remembered from an earlier environment would
        // fail here. The storepath without a user folder must then fall back to this same folder.
        EXPECT_EQ(userconfigfolder(), row.folder) << (row.xdg ? row.xdg : "(unset)");
        // A folder that does not exist is no place for the store, whoever asks.
        EXPECT_EQ(storepath("/nonexistent-tavelko/bin"), row.folder + "/config.ini");
    }
    // Later tests in the same process get the environment they would have had. A variable that was
    // unset is removed again, not left empty.
    for (const auto& [name, value] : {std::pair{"XDG_CONFIG_HOME", xdg}, std::pair{"HOME", home}}) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
}
