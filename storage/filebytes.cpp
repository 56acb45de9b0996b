// SPDX-License-Identifier: GPL-3.0-or-later

#include "filebytes.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "errors.h"
#include "message.h"
#include "texts.h"

namespace tavelko::storage {

namespace {

std::atomic<bool> failnext{false};

// The system's own English wording, whatever the locale: a failure reads in one
// language wherever it comes from.
std::string reason(int error)
{
    if (const char* description = strerrordesc_np(error))
        return description;
    return std::system_category().message(error);
}

// Why a file of this type cannot be read or replaced, or nothing for a regular file.
std::optional<std::string> irregular(const struct stat& info)
{
    if (S_ISREG(info.st_mode))
        return std::nullopt;
    if (S_ISDIR(info.st_mode))
        return reason(EISDIR);
    return std::string(text::notregularfile);
}

[[noreturn]] void cannotopen(const std::string& path, std::string_view why)
{
    throw Failure(tavelko::fill(text::cannotopen, path, why));
}

[[noreturn]] void cannotcreate(const std::string& path, std::string_view why)
{
    throw Failure(tavelko::fill(text::cannotcreate, path, why));
}

} // namespace

FileReader::FileReader(const std::string& path, bool mustexist) : path_(path)
{
    // Non-blocking, so that opening a FIFO returns at once and its type can be checked.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        if (errno == ENOENT && !mustexist)
            return;
        cannotopen(path, reason(errno));
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        fail(reason(errno));
    if (const auto why = irregular(info))
        fail(*why);
    size_ = static_cast<std::size_t>(info.st_size);
}

FileReader::~FileReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void FileReader::fail(const std::string& why)
{
    ::close(fd_);
    fd_ = -1;
    cannotopen(path_, why);
}

std::size_t FileReader::read(char* buffer, std::size_t length)
{
    std::size_t filled = 0;
    while (filled < length) {
        const ssize_t got = ::read(fd_, buffer + filled, length - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail(reason(errno));
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

namespace {

// One read of the size the file has; read on in case it grew meanwhile.
std::string readall(FileReader& file)
{
    std::string bytes(file.size(), '\0');
    bytes.resize(file.read(bytes.data(), bytes.size()));
    if (bytes.size() == file.size()) {
        char more[65536];
        while (const std::size_t got = file.read(more, sizeof more))
            bytes.append(more, got);
    }
    return bytes;
}

} // namespace

std::optional<std::string> readfilebytesifexists(const std::string& path)
{
    FileReader file(path);
    if (!file.exists())
        return std::nullopt;
    return readall(file);
}

std::string readfilebytes(const std::string& path)
{
    FileReader file(path, true);
    return readall(file);
}

void checkcancreate(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return; // missing, or left to the writer to report
    if (const auto why = irregular(info))
        cannotcreate(path, *why);
}

namespace {

// The file a name stands for: symbolic links followed to their final target, which
// need not exist yet. A loop of links is left to open() to report.
std::string finaltarget(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096), '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return path;
        target.resize(static_cast<std::size_t>(length));
        const std::size_t slash = path.rfind('/');
        path = target.front() == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
    }
    return path;
}

} // namespace

// The temporary file beside the target: made with the mode a new file gets (the
// umask applies), or given the old file's mode.
struct AtomicWriter::File {
    std::string temporary;
    int fd = -1;

    ~File()
    {
        if (fd < 0)
            return;
        ::close(fd);
        ::unlink(temporary.c_str());
    }
};

AtomicWriter::AtomicWriter(const std::string& path) : path_(path), file_(std::make_unique<File>())
{
    checkcancreate(path);
    target_ = finaltarget(path);
    struct stat old {};
    const bool existed = ::stat(target_.c_str(), &old) == 0;
    if (existed && ::access(target_.c_str(), W_OK) != 0)
        cannotcreate(path, tavelko::fill(text::notwritablefile, target_));

    std::random_device entropy;
    for (int attempt = 0; file_->fd < 0; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(entropy()));
        file_->temporary = target_ + suffix;
        file_->fd = ::open(file_->temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file_->fd < 0 && (errno != EEXIST || attempt == 100))
            cannotcreate(path, reason(errno));
    }
    if (existed && ::fchmod(file_->fd, old.st_mode & 07777) != 0)
        cannotcreate(path, reason(errno));
}

AtomicWriter::~AtomicWriter() = default;

void AtomicWriter::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(file_->fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR)
                continue;
            cannotcreate(path_, reason(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

const std::string& AtomicWriter::temporarypath() const
{
    return file_->temporary;
}

void AtomicWriter::commit()
{
    if (failnext.exchange(false))
        cannotcreate(path_, text::writingcanceled);
    // On the disk before the rename, so that a crash leaves the old file or the new one.
    if (::fsync(file_->fd) != 0)
        cannotcreate(path_, reason(errno));
    const int fd = std::exchange(file_->fd, -1);
    if (::close(fd) != 0 || ::rename(file_->temporary.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        ::unlink(file_->temporary.c_str());
        cannotcreate(path_, reason(error));
    }
}

void writefileatomic(const std::string& path, std::string_view bytes)
{
    AtomicWriter file(path);
    file.write(bytes);
    file.commit();
}

void namingfile(const std::string& path, FileAccess access, const std::function<void()>& work)
{
    const std::string_view form = access == FileAccess::Read ? text::cannotopen : text::cannotcreate;
    try {
        work();
    } catch (const Failure& failure) {
        const std::string_view why = failure.what();
        if (why.starts_with(tavelko::fill(text::cannotopen, path, ""))
            || why.starts_with(tavelko::fill(text::cannotcreate, path, "")))
            throw;
        throw Failure(tavelko::fill(form, path, why));
    }
}

void failnextwrite()
{
    failnext = true;
}

} // namespace tavelko::storage
