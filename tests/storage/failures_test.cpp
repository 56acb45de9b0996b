// SPDX-License-Identifier: GPL-3.0-or-later
// Saves of record files and of the configuration store that the system refuses
// half-way: a full file system, a read-only medium, a store nobody may read, and
// files reached through symbolic links.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../systemfaults.h"
#include "configstore.h"
#include "errors.h"
#include "filebytes.h"
#include "files.h"
#include "gbk.h"
#include "recordfile.h"
#include "texts.h"

using namespace tavelko;
using namespace tavelko::storage;
using namespace storagetest;
using systemfaults::AsNobody;
using systemfaults::SmallDisk;

namespace {

constexpr std::size_t disksize = 64 * 1024;

std::string cannotcreate(const std::string& path, const std::string& reason)
{
    return "Cannot create file \"" + path + "\". " + reason;
}

// A record far larger than the small disk: 25,000 values of four characters.
std::string largerecord()
{
    std::string record;
    for (int i = 0; i < 25000; ++i)
        record += std::to_string(1000 + i % 9000) + "  " + (i % 10 == 9 ? "\r\n" : "");
    return record;
}

const std::string oldrand = "[main]\r\nmode=ljmode\r\n[recordline]\r\nlinecount=1\r\n1=\xBA\xEC  \r\n[kept]\r\nk=v\r\n";
const std::string oldstore =
    "[main]\r\nconfigcount=1\r\n[1]\r\nname=a\r\nmode=" + togbk("范围模式") + "\r\nquery=(1)\r\n";

class SaveFailures : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir("disk"));
        ::chmod(dir.path().toLocal8Bit().constData(), 0777);
    }
    std::string path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    QStringList entries(const std::string& folder) const
    {
        return QDir(QString::fromStdString(path(folder)))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QTemporaryDir dir;
};

struct Save {
    const char* name;
    std::string file; // inside the disk folder
    std::string old;  // its bytes before; none: no such file
    std::function<void(const std::string&)> action;
};

// Every way a save starts: record files in both formats and encodings, a new one,
// the store's 保存 and its creation at start-up.
std::vector<Save> saves()
{
    const std::string record = largerecord();
    const std::vector<SavedConfiguration> table = {{"large", "列举模式", "(" + std::string(70000, '7') + ")%(1)%(;)"}};
    return {
        {"rand over a rand", "old.rand", oldrand,
         [record](const std::string& p) { (void)saverecordfile(p, record, text::rangetag); }},
        {"gbk txt over a txt", "old.txt", "old",
         [record](const std::string& p) { (void)saverecordfile(p, record, text::rangetag); }},
        {"utf-8 txt over a txt", "utf8.txt", "old",
         [record](const std::string& p) { (void)saverecordfile(p, record, text::rangetag, TextEncoding::Utf8); }},
        {"new rand", "new.rand", "", [record](const std::string& p) { (void)saverecordfile(p, record, text::dimtag); }},
        {"store", "config.ini", oldstore, [table](const std::string& p) { saveconfigs(p, table); }},
    };
}

} // namespace

// A file system that fills up during the save: the reason is the system's, the old
// file stays byte for byte and the temporary file gives its room back. Without the
// right to mount one, the failure is injected into the writer instead.
TEST_F(SaveFailures, AFullDiskLeavesTheOldFile)
{
    SmallDisk disk(path("disk"), disksize);
    const std::string reason = disk.mounted() ? "No space left on device" : "Writing canceled by application";
    for (const Save& save : saves())
        if (!save.old.empty())
            put(path("disk/" + save.file), save.old);
    const QStringList before = entries("disk");
    const std::uint64_t free = disk.freeblocks();

    for (const Save& save : saves()) {
        const std::string file = path("disk/" + save.file);
        if (!disk.mounted())
            failnextwrite();
        EXPECT_EQ(failure([&] { save.action(file); }), cannotcreate(file, reason)) << save.name;
        EXPECT_EQ(exists(file) ? get(file) : "(none)", save.old.empty() ? "(none)" : save.old) << save.name;
        EXPECT_EQ(entries("disk"), before) << save.name;
        if (disk.mounted()) {
            EXPECT_EQ(disk.freeblocks(), free) << save.name;
        }
    }
}

// At start-up the missing store is created; on a disk without a free block that fails
// loudly and leaves nothing behind.
TEST_F(SaveFailures, AStoreThatCannotBeCreatedOnAFullDisk)
{
    SmallDisk disk(path("disk"), disksize);
    const std::string store = path("disk/config.ini");
    if (disk.mounted()) {
        const int fd = ::open(path("disk/filler").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
        ASSERT_EQ(disk.freeblocks(), 0u);
    } else {
        failnextwrite();
    }
    EXPECT_EQ(failure([&] { (void)loadconfigs(store); }),
              cannotcreate(store, disk.mounted() ? "No space left on device" : "Writing canceled by application"));
    EXPECT_FALSE(exists(store));
    EXPECT_EQ(entries("disk"), disk.mounted() ? QStringList{"filler"} : QStringList{});
}

// A medium mounted read-only refuses root as well: the existing file is named as not
// writable, a new one gets the system's reason.
TEST_F(SaveFailures, AReadOnlyMediumLeavesTheOldFile)
{
    SmallDisk disk(path("disk"), disksize);
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount; the read-only folders of the user nobody are tried elsewhere";
    for (const Save& save : saves())
        if (!save.old.empty())
            put(path("disk/" + save.file), save.old);
    ASSERT_TRUE(disk.makereadonly());
    const QStringList before = entries("disk");

    std::vector<Save> rows = saves();
    rows.push_back(
        {"store created at start-up", "startup.ini", "", [](const std::string& p) { (void)loadconfigs(p); }});
    for (const Save& save : rows) {
        const std::string file = path("disk/" + save.file);
        const std::string reason =
            save.old.empty() ? std::string("Read-only file system") : "Existing file " + file + " is not writable";
        EXPECT_EQ(failure([&] { save.action(file); }), cannotcreate(file, reason)) << save.name;
        EXPECT_EQ(exists(file) ? get(file) : "(none)", save.old.empty() ? "(none)" : save.old) << save.name;
        EXPECT_EQ(entries("disk"), before) << save.name;
    }
}

// A store or a record file the user may write but not read is not replaced: what it
// holds beside the configurations or lines would be lost unseen. Start-up reports it
// and leaves it alone.
TEST_F(SaveFailures, FilesTheUserMayNotReadAreNotReplaced)
{
    const std::string store = path("disk/config.ini"), rand = path("disk/old.rand");
    put(store, oldstore);
    put(rand, oldrand);
    ::chmod(path("disk").c_str(), 0777);
    ::chmod(store.c_str(), 0222);
    ::chmod(rand.c_str(), 0222);
    if (const std::string why = systemfaults::cannotactasnobody({path("disk")}); !why.empty())
        GTEST_SKIP() << why;
    const std::string denied = "Permission denied";
    const struct {
        const char* name;
        std::function<void()> action;
        std::string message;
    } rows[] = {
        {"start-up", [&] { (void)loadconfigs(store); }, "Cannot open file \"" + store + "\". " + denied},
        {"listing", [&] { (void)readconfigs(store); }, "Cannot open file \"" + store + "\". " + denied},
        {"保存",
         [&] {
             saveconfigs(store, {{"b", "列举模式", "(x)%(1)%(;)"}});
         },
         "Cannot open file \"" + store + "\". " + denied},
        {"rand", [&] { (void)saverecordfile(rand, "1  ", text::rangetag); },
         "Cannot open file \"" + rand + "\". " + denied},
    };
    for (const auto& row : rows) {
        std::string message;
        {
            const AsNobody nobody;
            if (!nobody.ok())
                GTEST_SKIP() << "root without the right to become nobody";
            message = failure(row.action);
        }
        EXPECT_EQ(message, row.message) << row.name;
    }
    ::chmod(store.c_str(), 0644); // for a test run by a user without root's rights
    ::chmod(rand.c_str(), 0644);
    EXPECT_EQ(get(store), oldstore);
    EXPECT_EQ(get(rand), oldrand);
    EXPECT_EQ(entries("disk"), (QStringList{"config.ini", "old.rand"}));
}

// A record file or a store reached through a symbolic link: the link stays a link, the
// file it points to is updated (what it held beside the lines or configurations kept),
// and nothing is left beside the link.
TEST_F(SaveFailures, SymbolicLinksStayLinks)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("links"));
    put(path("disk/r.rand"), oldrand);
    put(path("disk/config.ini"), oldstore + "[foreign]\r\nk=v\r\n");
    const struct {
        const char* link;
        const char* target;
    } links[] = {{"links/r.rand", "../disk/r.rand"},
                 {"links/config.ini", "../disk/config.ini"},
                 {"links/new.txt", "../disk/new.txt"}};
    for (const auto& l : links)
        ASSERT_EQ(::symlink(l.target, path(l.link).c_str()), 0) << l.link;

    ASSERT_TRUE(saverecordfile(path("links/r.rand"), "1  2  ", text::rangetag));
    saveconfigs(path("links/config.ini"), {{"b", "列举模式", "(x)%(1)%(;)"}});
    ASSERT_TRUE(saverecordfile(path("links/new.txt"), "红  ", text::rangetag));

    EXPECT_EQ(get(path("disk/r.rand")),
              "[main]\r\nmode=fwmode\r\n[recordline]\r\nlinecount=1\r\n1=1  2  \r\n[kept]\r\nk=v\r\n");
    EXPECT_EQ(get(path("disk/config.ini")), "[main]\r\nconfigcount=1\r\n[foreign]\r\nk=v\r\n[1]\r\nname=b\r\nmode="
                                                + togbk("列举模式") + "\r\nquery=(x)%(1)%(;)\r\n");
    EXPECT_EQ(get(path("disk/new.txt")), "\xBA\xEC  ");
    EXPECT_EQ(readconfigs(path("links/config.ini")),
              (std::vector<SavedConfiguration>{{"b", "列举模式", "(x)%(1)%(;)"}}));
    for (const auto& l : links) {
        struct stat info {};
        ASSERT_EQ(::lstat(path(l.link).c_str(), &info), 0) << l.link;
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << l.link;
    }
    EXPECT_EQ(entries("links"), (QStringList{"config.ini", "new.txt", "r.rand"}));
    EXPECT_EQ(entries("disk"), (QStringList{"config.ini", "new.txt", "r.rand"}));
}

// An editor may save config.ini as UTF-8 with a byte-order mark. The mark and the
// "[" once read as two GBK characters, hiding [main]: start-up showed an empty table
// and the next 保存 wrote row 1 over configuration "a". The store is read as UTF-8
// then, and a save replaces it whole, in GBK.
TEST_F(SaveFailures, AStoreWithAByteOrderMarkIsReadAndReplacedWhole)
{
    const std::string store = path("config.ini");
    put(store, "\xEF\xBB\xBF[main]\r\nconfigcount=2\r\n[1]\r\nname=a\r\nquery=(1)\r\n[2]\r\nname=配置乙\r\n");
    EXPECT_EQ(loadconfigs(store),
              (std::vector<SavedConfiguration>{{"a", "范围模式", "(1)"}, {"配置乙", "范围模式", ""}}));
    saveconfigs(store, {{"new", "列举模式", "(x)"}});
    EXPECT_EQ(readconfigs(store), (std::vector<SavedConfiguration>{{"new", "列举模式", "(x)"}}));
    const std::string saved = get(store);
    EXPECT_EQ(saved.find("[main]"), saved.rfind("[main]")) << saved; // one [main] only
    EXPECT_EQ(saved.find("[2]"), std::string::npos) << saved;        // the old sections removed whole
    EXPECT_TRUE(saved.starts_with("[main]")) << saved;               // GBK, without the mark
}
