// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "errors.h"
#include "filebytes.h"
#include "files.h"

using namespace tavelko;
using namespace tavelko::storage;
using namespace storagetest;

namespace {

// Exercises whole-file reads and atomic writes in a temporary directory that gtest creates anew
// with the fixture for each test. Tests plant files with put(), act through the read and write
// functions, then check content with get(), permission bits with mode() and leftovers with
// entries(). Errors are compared as complete message texts through failure(). failnextwrite() arms
// a failure outside the fixture, so the write that uses it up has to follow in the same test.
class FileBytes : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    QStringList entries() const
    {
        // Hidden and System make dot files, FIFOs and broken links count, so a leftover temporary
        // file cannot escape the comparison.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QTemporaryDir dir;
};

mode_t mode(const std::string& path)
{
    // Zeroed first, so a failed stat gives mode 0 and not leftover stack bytes.
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Drops the file type bits and keeps the permissions with setuid, setgid and sticky.
    return info.st_mode & 07777;
}

} // namespace

TEST_F(FileBytes, ReadsRegularFilesWhole)
{
    std::string bytes(3'000'000, '\0');
    // 7 is odd, so the pattern runs through all 256 byte values, NUL and line breaks included,
    // before it repeats; byte 37 is 259 - 256 = 3.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    put(path("big"), bytes);
    put(path("empty"), "");
    EXPECT_EQ(readfilebytes(path("big")), bytes);
    EXPECT_EQ(readfilebytes(path("empty")), "");
    EXPECT_EQ(readfilebytesifexists(path("missing")), std::nullopt);
}

TEST_F(FileBytes, RefusesWhatIsNoRegularFile)
{
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {path("missing"), "No such file or directory"},
        {path("folder"), "Is a directory"},
        {path("fifo"), "Not a regular file"}, // and opening it does not wait for a writer
        {"/dev/null", "Not a regular file"},
        {path("missing") + "/x", "No such file or directory"},
    };
    for (const auto& c : cases) {
        const std::string expected = "Cannot open file \"" + c.path + "\". " + c.reason;
        EXPECT_EQ(failure([&] { readfilebytes(c.path); }), expected);
    }
    // The lenient variant forgives absence only; a directory still throws.
    EXPECT_EQ(failure([&] { readfilebytesifexists(path("folder")); }),
              "Cannot open file \"" + path("folder") + "\". Is a directory");
}

TEST_F(FileBytes, WritesNewAndReplacesOldFiles)
{
    // The length 5 is explicit because a plain literal would end at the NUL.
    writefileatomic(path("a"), std::string("x\0y\r\n", 5));
    EXPECT_EQ(get(path("a")), std::string("x\0y\r\n", 5));
    writefileatomic(path("a"), "shorter");
    EXPECT_EQ(get(path("a")), "shorter");
    // Going from 7 bytes to none shows that no tail of the old content stays.
    writefileatomic(path("a"), "");
    EXPECT_EQ(get(path("a")), "");
    EXPECT_EQ(entries(), QStringList{"a"});
}

TEST_F(FileBytes, KeepsTheModeOfTheFileItReplaces)
{
    // 0444 stands last: without root the loop ends there with a read-only file, which another
    // put() could not open.
    for (const mode_t kept : {0600, 0640, 0755, 0444}) {
        put(path("a"), "old");
        ASSERT_EQ(::chmod(path("a").c_str(), kept), 0);
        if (kept == 0444 && ::geteuid() != 0)
            continue; // only root replaces a read-only file
        writefileatomic(path("a"), "new");
        EXPECT_EQ(get(path("a")), "new");
        EXPECT_EQ(mode(path("a")), kept);
        ::chmod(path("a").c_str(), 0644);
    }
}

TEST_F(FileBytes, WritesThroughASymbolicLink)
{
    put(path("target"), "old");
    ::chmod(path("target").c_str(), 0640);
    // The link text is relative, so it resolves beside the link and not in the working directory.
    ASSERT_EQ(::symlink("target", path("link").c_str()), 0);
    writefileatomic(path("link"), "new");
    struct stat info {};
    // lstat looks at the link itself; had the write renamed a file over it, S_ISLNK would be
    // false.
    ASSERT_EQ(::lstat(path("link").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(get(path("target")), "new");
    EXPECT_EQ(mode(path("target")), 0640u);

    ASSERT_EQ(::symlink("notyet", path("dangling").c_str()), 0);
    writefileatomic(path("dangling"), "made");
    EXPECT_EQ(get(path("notyet")), "made");
    ASSERT_EQ(::lstat(path("dangling").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST_F(FileBytes, FailedWritesLeaveEverythingAsItWas)
{
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    put(path("old"), "old bytes");
    const QStringList before = entries();
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {path("folder"), "Is a directory"},
        {path("fifo"), "Not a regular file"},
        {"/dev/null", "Not a regular file"},
        {path("missing") + "/x", "No such file or directory"},
    };
    for (const auto& c : cases) {
        const std::string expected = "Cannot create file \"" + c.path + "\". " + c.reason;
        EXPECT_EQ(failure([&] { writefileatomic(c.path, "new"); }), expected);
    }
    failnextwrite();
    EXPECT_EQ(failure([&] { writefileatomic(path("old"), "new bytes"); }),
              "Cannot create file \"" + path("old") + "\". Writing canceled by application");
    EXPECT_EQ(get(path("old")), "old bytes");
    writefileatomic(path("old"), "new bytes"); // the injected failure is used up
    EXPECT_EQ(get(path("old")), "new bytes");

    struct stat info {};
    // entries() compares names alone, so the type needs its own check: a replaced FIFO would keep
    // its name.
    ASSERT_EQ(::stat(path("fifo").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(entries(), before);
}
