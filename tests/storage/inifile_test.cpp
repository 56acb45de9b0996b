// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QTemporaryDir>

#include "errors.h"
#include "files.h"
#include "inifile.h"

using namespace tavelko;
using namespace tavelko::storage;
using namespace storagetest;

// Pins down how an INI text is parsed, searched, edited and written back, and how it travels to
// and from GBK files. Most tests parse a literal, apply reads, writes or removals and compare a
// value or the whole text(). Lookups and edits follow the same rules: names ignore case and
// surrounding blanks, and the first matching section and entry win. loadini and saveini add the
// conversion, so that the document itself holds UTF-8.
TEST(IniFile, ReadsEntriesByTheLookupRules)
{
    const struct {
        const char* name;
        std::string text;
        const char* section;
        const char* key;
        // nullopt means that no such entry is found; an entry with nothing after its = gives an
        // empty string instead.
        std::optional<std::string> value;
    } cases[] = {
        {"names ignore case", "[Main]\r\nMode=fwmode\r\n", "MAIN", "mODE", "fwmode"},
        {"only the first = separates", "[a]\r\nk=x=y;z\r\n", "a", "k", "x=y;z"},
        {"value verbatim", "[a]\r\nk= \"q\" ;c \r\n", "a", "k", " \"q\" ;c "},
        {"empty value", "[a]\r\nk=\r\n", "a", "k", ""},
        {"blanks around names", " [ a ] \r\n\t k \t= v\r\n", "a", "k", " v"},
        {"first entry wins", "[a]\r\nk=1\r\nK=2\r\n", "a", "k", "1"},
        {"first section wins", "[a]\r\nk=1\r\n[A]\r\nk=2\r\nj=3\r\n", "a", "k", "1"},
        {"later section is not read", "[a]\r\nk=1\r\n[A]\r\nk=2\r\nj=3\r\n", "a", "j", std::nullopt},
        {"lone LF", "[a]\nk=1\nj=2", "a", "j", "2"},
        {"lone CR", "[a]\rk=1\rj=2\r", "a", "j", "2"},
        {"no final line break", "[a]\r\nk=v", "a", "k", "v"},
        {"comment is no entry", "[a]\r\n;k=1\r\n", "a", ";k", std::nullopt},
        {"text without =", "[a]\r\nk\r\n", "a", "k", std::nullopt},
        {"entries before any section", "k=1\r\n[a]\r\n", "a", "k", std::nullopt},
        {"header with text after it", "[a] ; note\r\nk=v\r\n", "a", "k", "v"},
        {"missing section", "[a]\r\nk=v\r\n", "b", "k", std::nullopt},
        {"chinese names", "[配置]\r\n名称=红\r\n", "配置", "名称", "红"},
        {"long value", "[a]\r\nk=" + std::string(5000, 'x') + "\r\n", "a", "k", std::string(5000, 'x')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniFile::parse(c.text).read(c.section, c.key), c.value) << c.name;
}

TEST(IniFile, EditsChangeTheirLinesAndKeepTheRest)
{
    using Edit = std::function<void(IniFile&)>;
    // An edit replaces only what follows the =, so "Mode = old" becomes "Mode =new" with the old
    // spelling and the blank before the sign. The row without edits shows that text() ends lines
    // in CR LF whatever the input used.
    const struct {
        const char* name;
        const char* text;
        Edit edit;
        const char* result;
    } cases[] = {
        {"nothing: line ends become CR LF", "; head\n[a]\rk=1\n\n", [](IniFile&) {}, "; head\r\n[a]\r\nk=1\r\n\r\n"},
        {"empty document", "", [](IniFile&) {}, ""},
        {"existing entry changes in place", "; head\r\n[main]\r\nMode = old\r\n\r\n[other]\r\nx=1\r\n",
         [](IniFile& i) { i.write("MAIN", "mode", "new"); }, "; head\r\n[main]\r\nMode =new\r\n\r\n[other]\r\nx=1\r\n"},
        {"new entry after the last entry line", "[a]\r\nk=1\r\n;c\r\n\r\n[b]\r\ny=2\r\n",
         [](IniFile& i) { i.write("a", "j", "2"); }, "[a]\r\nk=1\r\nj=2\r\n;c\r\n\r\n[b]\r\ny=2\r\n"},
        {"new entry in a section without entries", "[a]\r\n; only a comment\r\n",
         [](IniFile& i) { i.write("A", "j", "2"); }, "[a]\r\nj=2\r\n; only a comment\r\n"},
        {"new section at the end", "[a]\r\nk=1", [](IniFile& i) { i.write("B", "x", "a=b;c"); },
         "[a]\r\nk=1\r\n[B]\r\nx=a=b;c\r\n"},
        {"new document", "",
         [](IniFile& i) {
             // Neither section exists yet and each goes to the end, so the order of the calls is
             // the order in the text.
             i.write("main", "mode", "fwmode");
             i.write("recordline", "linecount", "0");
         },
         "[main]\r\nmode=fwmode\r\n[recordline]\r\nlinecount=0\r\n"},
        {"writes go to the first of duplicates", "[a]\r\nk=1\r\nk=9\r\n[A]\r\nk=2\r\n",
         [](IniFile& i) {
             // K finds the first k and keeps its lower-case name; k=9 stays untouched.
             i.write("a", "K", "3");
             // j is new and goes behind k=9, the last entry of the first [a], not into the later
             // [A].
             i.write("a", "j", "4");
         },
         "[a]\r\nk=3\r\nk=9\r\nj=4\r\n[A]\r\nk=2\r\n"},
        {"remove one entry", "[a]\r\nk=1\r\nj=2\r\n", [](IniFile& i) { EXPECT_TRUE(i.remove("A", "K")); },
         "[a]\r\nj=2\r\n"},
        {"remove nothing", "[a]\r\nk=1\r\n",
         [](IniFile& i) {
             // Removals that find nothing return false and leave the text unchanged.
             EXPECT_FALSE(i.remove("a", "j"));
             EXPECT_FALSE(i.remove("b", "k"));
             EXPECT_FALSE(i.removesection("b"));
         },
         "[a]\r\nk=1\r\n"},
        {"a removed last entry leaves its place to the next", "[a]\r\nk=1\r\n;c\r\n",
         [](IniFile& i) {
             // With k gone the section has no entries, so j takes the place under the header,
             // before the comment.
             i.remove("a", "k");
             i.write("a", "j", "2");
         },
         "[a]\r\nj=2\r\n;c\r\n"},
        {"remove the first of duplicates", "[a]\r\nk=1\r\nx=0\r\nk=2\r\n",
         [](IniFile& i) {
             // The second k moves up to be the first match, so the read gives 2 and the write
             // changes that line.
             i.remove("a", "k");
             EXPECT_EQ(i.read("a", "k"), "2");
             i.write("a", "k", "3");
         },
         "[a]\r\nx=0\r\nk=3\r\n"},
        {"remove the first of duplicate sections", "[a]\r\nk=1\r\n[b]\r\n[A]\r\nk=2\r\n",
         [](IniFile& i) {
             // Removing the first [a] uncovers [A], which the next lookup finds.
             EXPECT_TRUE(i.removesection("a"));
             EXPECT_EQ(i.read("a", "k"), "2");
         },
         "[b]\r\n[A]\r\nk=2\r\n"},
        {"a removed section comes back at the end", "[a]\r\nk=1\r\n[b]\r\nj=2\r\n",
         [](IniFile& i) {
             // The section is forgotten entirely: the write creates it anew after [b].
             i.removesection("a");
             i.write("a", "k", "3");
         },
         "[b]\r\nj=2\r\n[a]\r\nk=3\r\n"},
        {"remove entries by name", "[n]\r\n1=a\r\n;2=c\r\nx=b\r\n22=c\r\n1=d\r\n[m]\r\n1=e\r\n",
         [](IniFile& i) {
             // Three go: 1=a, 22=c and 1=d. The comment ;2=c is no entry, x does not match, and
             // [m] lies outside the section.
             EXPECT_EQ(
                 i.removeentries("N", [](std::string_view name) { return name.starts_with('1') || name == "22"; }), 3u);
             EXPECT_EQ(i.read("n", "1"), std::nullopt);
             // x=b is now the last entry, so the new line follows it.
             i.write("n", "1", "f");
         },
         "[n]\r\n;2=c\r\nx=b\r\n1=f\r\n[m]\r\n1=e\r\n"},
    };
    for (const auto& c : cases) {
        IniFile ini = IniFile::parse(c.text);
        c.edit(ini);
        EXPECT_EQ(ini.text(), c.result) << c.name;
    }
}

TEST(IniFile, VisitsTheEntriesOfASectionInOrder)
{
    const IniFile ini = IniFile::parse("[a]\r\n 2 =x\r\n;c=d\r\nrest\r\n1==y\r\n2=z\r\n[b]\r\n3=w\r\n[a]\r\n4=v\r\n");
    std::vector<std::pair<std::string, std::string>> seen;
    // Unlike read(), the visit passes duplicates too: 2 appears twice. The second [a] is left out.
    // The names and values arrive as views and are copied into strings here.
    ini.foreachentry("A", [&](std::string_view name, std::string_view value) { seen.emplace_back(name, value); });
    const std::vector<std::pair<std::string, std::string>> expected = {{"2", "x"}, {"1", "=y"}, {"2", "z"}};
    EXPECT_EQ(seen, expected);
    // size() counts all lines of the document, including the comment, the line without = and the
    // headers.
    EXPECT_EQ(ini.size(), 10u);
}

TEST(IniFile, WrittenViewsAreNotCopies)
{
    // The document will point into this string, so it is declared first and outlives the document.
    std::string value = "first";
    IniFile ini = IniFile::parse("[a]\r\nk=old\r\n");
    ini.writeview("a", "k", value);
    ini.writeview("a", "j", value);
    // Changed in place at the same length; growing the string could move its buffer away from
    // under the views.
    value[0] = 'F'; // the document shows the text as it is now
    EXPECT_EQ(ini.text(), "[a]\r\nk=First\r\nj=First\r\n");
    EXPECT_EQ(ini.read("a", "j"), "First");
    // write() replaces the view under k, so the next change of value reaches j alone.
    ini.write("a", "k", "copy");
    value[0] = 'f';
    EXPECT_EQ(ini.text(), "[a]\r\nk=copy\r\nj=first\r\n");

    // A copy of the document shares what it was parsed from and keeps its own edits.
    const IniFile copy = ini;
    // The original changes after the copy was made, and the copy must still give the earlier
    // value.
    ini.write("a", "k", "changed");
    EXPECT_EQ(copy.read("a", "k"), "copy");
}

TEST(IniFile, ScansOneSectionOfATextByTheSameRules)
{
    const std::string text = "x=0\n[Main]\n Mode = a\n;mode=b\nmode=c\n[other]\nmode=d\n[MAIN]\nmode=e";
    std::vector<std::pair<std::string, std::string>> seen;
    // scan() reports the entries of the first [Main] without a document being built, yet returns
    // the line count of the whole text, 9, not of the section.
    const std::size_t lines = IniFile::scan(
        text, "main", [&](std::string_view name, std::string_view value) { seen.emplace_back(name, value); });
    const std::vector<std::pair<std::string, std::string>> expected = {{"Mode", " a"}, {"mode", "c"}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(lines, 9u);
    EXPECT_TRUE(IniFile::samename("LineCount", "linecount"));
    // A name that is only a prefix of the other does not match.
    EXPECT_FALSE(IniFile::samename("linecount", "linecoun"));
    EXPECT_FALSE(IniFile::samename("红", "绿"));
}

TEST(IniFile, LoadsAndSavesGbkFiles)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("config.ini").toStdString();
    // Starts as true so that the false below must come from loadini.
    bool existed = true;
    EXPECT_EQ(loadini(path, &existed).text(), "");
    EXPECT_FALSE(existed);

    put(path, "[\xC5\xE4\xD6\xC3]\r\nname=\xBA\xEC;=\r\n"); // [配置] name=红;=
    IniFile ini = loadini(path, &existed);
    EXPECT_TRUE(existed);
    EXPECT_EQ(ini.read("配置", "NAME"), "红;=");
    ini.write("配置", "mode", "列举模式");
    saveini(path, ini);
    EXPECT_EQ(get(path), "[\xC5\xE4\xD6\xC3]\r\nname=\xBA\xEC;=\r\nmode=\xC1\xD0\xBE\xD9\xC4\xA3\xCA\xBD\r\n");

    // The emoji has no GBK form, so the save must fail before it touches the file, whose bytes
    // stay those of the save before.
    ini.write("配置", "name", "😀");
    EXPECT_THROW(saveini(path, ini), Failure);
    EXPECT_EQ(get(path), "[\xC5\xE4\xD6\xC3]\r\nname=\xBA\xEC;=\r\nmode=\xC1\xD0\xBE\xD9\xC4\xA3\xCA\xBD\r\n");

    // 0x81 opens a double byte, but CR cannot complete it.
    put(path, "[a]\r\nk=\x81\r\n");
    EXPECT_THROW(loadini(path), Failure);
}
