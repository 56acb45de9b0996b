// SPDX-License-Identifier: GPL-3.0-or-later
// Faults of the system a save meets, made for real where the test may make them: a
// small file system that fills up, a read-only medium, and a user without root's
// rights. Shared by the storage, window and command-line tests.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

#include <grp.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace systemfaults {

// A tmpfs of a few pages mounted on a folder for the life of the object, hiding what
// the folder held. Only root (with the right to mount) can make one; mounted() says
// whether it was made.
class SmallDisk {
public:
    SmallDisk(std::string folder, std::size_t bytes) : folder_(std::move(folder))
    {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        mounted_ = ::mount("tavelko-test", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }

    // From now on nobody, root included, may change anything on it.
    bool makereadonly()
    {
        return mounted_
               && ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
                      == 0;
    }

    // Blocks still free: a file that was written and removed again gives its back.
    std::uint64_t freeblocks() const
    {
        struct statvfs info {};
        return ::statvfs(folder_.c_str(), &info) == 0 ? info.f_bfree : 0;
    }

private:
    std::string folder_;
    bool mounted_ = false;
};

// While the object lives the process acts as the user nobody, so that permissions
// count as they do for every user but root; a process that is not root already acts
// as such a user and is left as it is. Root keeps its saved identity and takes it
// back at the end. The whole process changes (all its threads), and a program
// started meanwhile runs as nobody for good.
class AsNobody {
public:
    static constexpr uid_t nobody = 65534;

    AsNobody()
    {
        if (::geteuid() != 0)
            return;
        const int count = ::getgroups(0, nullptr);
        groups_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        if (count > 0 && ::getgroups(count, groups_.data()) != count)
            groups_.clear();
        dropped_ = true;
        ok_ =
            ::setgroups(0, nullptr) == 0 && ::setresgid(nobody, nobody, 0) == 0 && ::setresuid(nobody, nobody, 0) == 0;
    }
    ~AsNobody()
    {
        if (!dropped_)
            return;
        (void)!::setresuid(0, 0, 0);
        (void)!::setresgid(0, 0, 0);
        (void)!::setgroups(groups_.size(), groups_.data());
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

    // False when root could not become nobody: the test cannot be made here.
    bool ok() const { return ok_; }

private:
    bool dropped_ = false;
    bool ok_ = true;
    std::vector<gid_t> groups_;
};

// Why a test that acts as the user nobody cannot be made here, empty when it can:
// root cannot become nobody, or nobody cannot reach one of the paths (enter a folder,
// start a program). The checkout may lie in a folder only root may enter (Debian
// makes home folders 0700), so what nobody uses must come from a folder like
// OpenFolder below, and a temporary folder ($TMPDIR) may be closed as well.
inline std::string cannotactasnobody(std::initializer_list<std::string> reached = {})
{
    const AsNobody nobody;
    if (!nobody.ok())
        return "root without the right to become nobody";
    for (const std::string& path : reached)
        if (::access(path.c_str(), X_OK) != 0)
            return "the user nobody cannot reach " + path + " (" + std::strerror(errno) + ")";
    return {};
}

// A folder of /tmp that every user may enter and read, removed with what it holds
// when the object goes: the programs a test starts as the user nobody are copied
// there, since nobody may be unable to reach the build folder.
class OpenFolder {
public:
    OpenFolder()
    {
        char pattern[] = "/tmp/tavelko-open-XXXXXX";
        if (::mkdtemp(pattern) && ::chmod(pattern, 0755) == 0)
            path_ = pattern;
    }
    ~OpenFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    // The folder; empty when it could not be made.
    const std::string& path() const { return path_; }

    // A copy of a program in the folder that every user may start (tavelko-cli is one
    // static executable and needs nothing beside it); empty when it could not be made.
    std::string copy(const std::string& program) const
    {
        if (path_.empty())
            return {};
        const std::string target = path_ + "/" + std::filesystem::path(program).filename().string();
        std::error_code failed;
        std::filesystem::copy_file(program, target, std::filesystem::copy_options::overwrite_existing, failed);
        if (failed || ::chmod(target.c_str(), 0755) != 0)
            return {};
        return target;
    }

private:
    std::string path_;
};

// What an action returns when run by a user without root's rights: root writes
// anywhere, so as root the action runs in a child process that has become nobody.
// "(cannot become nobody)" when root may not.
inline std::string asnobody(const std::function<std::string()>& action)
{
    int pipefd[2];
    if (::pipe(pipefd) != 0)
        return "(no pipe)";
    const pid_t child = ::fork();
    if (child < 0)
        return "(no child)";
    if (child == 0) {
        ::close(pipefd[0]);
        std::string result;
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            result = "(cannot become nobody)";
        else
            result = action();
        (void)!::write(pipefd[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(pipefd[1]);
    std::string result;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipefd[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(got));
    ::close(pipefd[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}

} // namespace systemfaults
