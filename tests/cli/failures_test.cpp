// SPDX-License-Identifier: GPL-3.0-or-later
// Saves of tavelko-cli that the system refuses or cuts short: `write` and a record
// operation's --out into a read-only folder or file, a folder, a full disk, a file
// that may not be read, through a symbolic link, and killed in the middle of a save.
// Each refusal ends in the failure's text and exit status with the old file as it was.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../systemfaults.h"
#include "commandline.h"
#include "runcli.h"

namespace {

using namespace tavelko;
using namespace tavelko::clitest;
using systemfaults::AsNobody;
using systemfaults::SmallDisk;

void put(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string get(const std::string& path)
{
    std::string out;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[1 << 16];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            out.append(buffer, got);
        std::fclose(f);
    }
    return out;
}

std::set<std::string> entries(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (const dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

bool islink(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A record of `values` values of several characters, ten to a line.
std::string record(int values, int first)
{
    std::string text;
    for (int i = 0; i < values; ++i)
        text += std::to_string(first + i) + "  " + (i % 10 == 9 ? "\r\n" : "");
    return text;
}

class SaveFailures : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tavelko-cli-failures-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        chmod(dir.c_str(), 0777); // the user nobody works in it too
    }
    void TearDown() override
    {
        disk.reset();
        std::system(("chmod -R u+rwx '" + dir + "' && rm -rf '" + dir + "'").c_str());
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }

    std::string dir;
    std::unique_ptr<SmallDisk> disk;
};

TEST_F(SaveFailures, SavesTheSystemRefusesLeaveTheOldFile)
{
    // 100,000 values, far more than the small disk holds.
    const std::string source = path("source.txt");
    put(source, record(20000, 100000));
    chmod(source.c_str(), 0644);
    const std::string oldrand = "[main]\r\nmode=fwmode\r\n[recordline]\r\nlinecount=1\r\n1=1  \r\n";
    for (const char* folder : {"locked", "open", "open/folder.rand", "disk"})
        ASSERT_EQ(mkdir(path(folder).c_str(), 0777), 0) << folder;
    chmod(path("open").c_str(), 0777);
    put(path("locked/old.rand"), oldrand);
    put(path("open/readonly.txt"), "old");
    put(path("open/unreadable.rand"), oldrand);
    disk = std::make_unique<SmallDisk>(path("disk"), 64 * 1024);
    chmod(path("disk").c_str(), 0777);
    put(path("disk/old.rand"), oldrand);
    chmod(path("locked/old.rand").c_str(), 0666);
    chmod(path("disk/old.rand").c_str(), 0666);
    chmod(path("open/readonly.txt").c_str(), 0444);
    chmod(path("open/unreadable.rand").c_str(), 0222);
    chmod(path("locked").c_str(), 0555);

    // Without the right to mount, the size limit on the tool's files stands in for
    // the full disk: the write that crosses it fails the same way.
    const std::string full = disk->mounted() ? "No space left on device" : "File too large";
    const auto cannotcreate = [](const std::string& file, const std::string& reason) {
        return "Cannot create file \"" + file + "\". " + reason + ".\n";
    };
    const struct {
        const char* name;
        std::string file;
        std::string old; // none: no such file
        std::string err;
    } rows[] = {
        {"read-only folder", path("locked/old.rand"), oldrand,
         cannotcreate(path("locked/old.rand"), "Permission denied")},
        {"new file in a read-only folder", path("locked/new.txt"), "",
         cannotcreate(path("locked/new.txt"), "Permission denied")},
        {"read-only file", path("open/readonly.txt"), "old",
         cannotcreate(path("open/readonly.txt"), "Existing file " + path("open/readonly.txt") + " is not writable")},
        {"a folder of that name", path("open/folder.rand"), "",
         cannotcreate(path("open/folder.rand"), "Is a directory")},
        {"full disk", path("disk/old.rand"), oldrand, cannotcreate(path("disk/old.rand"), full)},
        {"a record file that may not be read", path("open/unreadable.rand"), oldrand,
         "Cannot open file \"" + path("open/unreadable.rand") + "\". Permission denied.\n"},
    };
    // The user nobody starts a copy of the tool: the build folder may be closed to it.
    const systemfaults::OpenFolder open;
    const std::string tool = open.copy(TAVELKO_CLI);
    if (tool.empty())
        GTEST_SKIP() << "no copy of " << TAVELKO_CLI << " in a folder of /tmp every user may enter";
    if (const std::string why = systemfaults::cannotactasnobody({dir, tool}); !why.empty())
        GTEST_SKIP() << why;
    const std::set<std::string> before[] = {entries(path("locked")), entries(path("open")), entries(path("disk"))};
    for (const auto& row : rows) {
        const Args commands[] = {{"write", row.file, "--mode", "range"},
                                 {"dedupe", "--in", source, "--out", row.file, "--mode", "enum"}};
        for (const Args& args : commands) {
            Ran ran;
            {
                const AsNobody nobody;
                if (!nobody.ok())
                    GTEST_SKIP() << "root without the right to become nobody";
                rlimit limit{};
                getrlimit(RLIMIT_FSIZE, &limit);
                const rlimit small{64 * 1024, limit.rlim_max};
                const bool limited = !disk->mounted() && row.name == std::string("full disk");
                if (limited) {
                    signal(SIGXFSZ, SIG_IGN); // inherited: the write fails instead of ending the tool
                    setrlimit(RLIMIT_FSIZE, &small);
                }
                ran = runcli(args,
                             {.stdinpath = args[0] == "write" ? source.c_str() : "/dev/null", .program = tool.c_str()});
                if (limited) {
                    setrlimit(RLIMIT_FSIZE, &limit);
                    signal(SIGXFSZ, SIG_DFL);
                }
            }
            EXPECT_EQ(ran.out, "") << row.name << " " << args[0];
            EXPECT_EQ(ran.err, row.err) << row.name << " " << args[0];
            EXPECT_EQ(ran.status, cli::exitfailure) << row.name << " " << args[0];
            if (!row.old.empty()) {
                struct stat info {};
                stat(row.file.c_str(), &info);
                chmod(row.file.c_str(), 0644); // the test may read what the tool was not let to
                EXPECT_EQ(get(row.file), row.old) << row.name << " " << args[0];
                chmod(row.file.c_str(), info.st_mode & 07777);
            }
        }
    }
    // Nothing made, no temporary file left.
    EXPECT_EQ(entries(path("locked")), before[0]);
    EXPECT_EQ(entries(path("open")), before[1]);
    EXPECT_EQ(entries(path("disk")), before[2]);
}

TEST_F(SaveFailures, SavingThroughASymbolicLinkUpdatesItsTarget)
{
    ASSERT_EQ(mkdir(path("data").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(path("links").c_str(), 0755), 0);
    put(path("data/r.rand"), "[main]\r\nmode=fwmode\r\n[recordline]\r\nlinecount=1\r\n1=1  \r\n[kept]\r\nk=v\r\n");
    put(path("data/r.txt"), "old");
    ASSERT_EQ(symlink("../data/r.rand", path("links/r.rand").c_str()), 0);
    ASSERT_EQ(symlink(path("data/r.txt").c_str(), path("links/r.txt").c_str()), 0);
    const std::string in = path("in.txt");
    put(in, "7  8  \r\n9  ");

    Ran ran = runcli({"write", path("links/r.rand"), "--mode", "enum"}, {.stdinpath = in.c_str()});
    EXPECT_EQ(ran.out + ran.err, "");
    EXPECT_EQ(ran.status, 0);
    ran = runcli({"join", "--in", in, "--out", path("links/r.txt"), "--mode", "range"});
    EXPECT_EQ(ran.out + ran.err, "");
    EXPECT_EQ(ran.status, 0);

    EXPECT_EQ(get(path("data/r.rand")),
              "[main]\r\nmode=ljmode\r\n[recordline]\r\nlinecount=2\r\n1=7  8  \r\n2=9  \r\n[kept]\r\nk=v\r\n");
    EXPECT_EQ(get(path("data/r.txt")), "7  8  9  ");
    EXPECT_TRUE(islink(path("links/r.rand")));
    EXPECT_TRUE(islink(path("links/r.txt")));
    EXPECT_EQ(entries(path("links")), (std::set<std::string>{"r.rand", "r.txt"}));
    EXPECT_EQ(entries(path("data")), (std::set<std::string>{"r.rand", "r.txt"}));
}

// Starts the tool with standard input from a file and both outputs discarded.
pid_t start(const Args& args, const std::string& stdinpath)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, stdinpath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = TAVELKO_CLI;
    Args copies = args;
    std::vector<char*> argv{program.data()};
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// The files a save leaves beside its target: the target's name, a dot and eight hex digits.
std::vector<std::string> temporaries(const std::string& folder, const std::string& target)
{
    std::vector<std::string> found;
    for (const std::string& name : entries(folder))
        if (name.size() == target.size() + 9 && name.starts_with(target + "."))
            found.push_back(name);
    return found;
}

// kill -9 at twenty points of a save of a large record, from the moment its new file
// appears to its last bytes and just after it is renamed into place: the file is
// always the old one or the new one, byte for byte, and the next save goes through.
TEST_F(SaveFailures, AKilledSaveLeavesTheOldFileOrTheNewOne)
{
    const std::string oldsource = path("old.txt"), newsource = path("new.txt");
    put(oldsource, record(200000, 1000000));
    put(newsource, record(300000, 5000000)); // about 2.7 MB
    struct Variant {
        const char* name;
        std::string target;
        std::function<Args(const std::string&)> args; // for a source file
        bool fromstdin;
    };
    const Variant variants[] = {
        {"write rand", "a.rand",
         [&](const std::string&) {
             return Args{"write", path("a.rand"), "--mode", "range"};
         },
         true},
        {"write txt", "b.txt",
         [&](const std::string&) {
             return Args{"write", path("b.txt"), "--mode", "range"};
         },
         true},
        {"join --out rand", "c.rand",
         [&](const std::string& from) { return Args{"join", "--in", from, "--out", path("c.rand"), "--mode", "enum"}; },
         false},
    };
    // The old and the new file of each, from saves that ran to their end.
    const auto save = [&](const Variant& v, const std::string& from) {
        const Ran ran = runcli(v.args(from), {.stdinpath = v.fromstdin ? from.c_str() : "/dev/null"});
        EXPECT_EQ(ran.status, 0) << v.name << ": " << ran.err;
        return get(path(v.target));
    };
    std::vector<std::string> olds, news;
    for (const Variant& v : variants) {
        olds.push_back(save(v, oldsource));
        news.push_back(save(v, newsource));
        ASSERT_NE(olds.back(), news.back()) << v.name;
    }

    int interrupted = 0, leftovers = 0;
    for (int run = 0; run < 20; ++run) {
        const std::size_t which = static_cast<std::size_t>(run) % std::size(variants);
        const Variant& v = variants[which];
        put(path(v.target), olds[which]);
        // The last runs wait for the new file to be renamed into place, the others
        // for it to grow to a sixteenth more of its size each.
        const bool afterrename = run >= 16;
        const std::size_t threshold = news[which].size() * static_cast<std::size_t>(run) / 16;
        const pid_t pid = start(v.args(newsource), v.fromstdin ? newsource : "/dev/null");
        ASSERT_GT(pid, 0);
        // Watched, not timed: the kill comes when the save has come to the point.
        int status = 0;
        bool ended = false, appeared = false;
        while (!ended) {
            const std::vector<std::string> growing = temporaries(dir, v.target);
            struct stat info {};
            appeared = appeared || !growing.empty();
            const bool due = afterrename ? appeared && growing.empty()
                                         : !growing.empty() && stat(path(growing.front()).c_str(), &info) == 0
                                               && static_cast<std::size_t>(info.st_size) >= threshold;
            if (due) {
                kill(pid, SIGKILL);
                break;
            }
            ended = waitpid(pid, &status, WNOHANG) == pid;
        }
        if (!ended)
            waitpid(pid, &status, 0);

        const std::string now = get(path(v.target));
        EXPECT_TRUE(now == olds[which] || now == news[which])
            << v.name << ", kill at " << threshold << " bytes: a file of " << now.size() << " bytes, neither old ("
            << olds[which].size() << ") nor new (" << news[which].size() << ")";
        if (now == olds[which])
            ++interrupted;
        for (const std::string& name : temporaries(dir, v.target)) {
            ++leftovers;
            unlink(path(name).c_str());
        }
    }
    // The kills did land inside saves.
    EXPECT_GT(interrupted, 0);
    RecordProperty("interrupted", interrupted);
    RecordProperty("temporary_files_left", leftovers);

    for (std::size_t which = 0; which < std::size(variants); ++which) {
        put(path(variants[which].target), olds[which]);
        EXPECT_EQ(save(variants[which], newsource), news[which]) << variants[which].name;
    }
    EXPECT_EQ(entries(dir), (std::set<std::string>{"a.rand", "b.txt", "c.rand", "new.txt", "old.txt"}));
}

} // namespace
