#include "filebytes.h"

#include <atomic>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSaveFile>
#include <QString>

#include "errors.h"
#include "message.h"
#include "texts.h"

namespace tavelko::storage {

namespace {

std::atomic<bool> failnext{false};

std::string reason(int error)
{
    return std::system_category().message(error);
}

// Why a file of this type cannot be read or replaced, or nothing for a regular file.
std::optional<std::string> irregular(const struct stat& info)
{
    if (S_ISREG(info.st_mode)) return std::nullopt;
    if (S_ISDIR(info.st_mode)) return reason(EISDIR);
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

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { if (fd_ >= 0) ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<std::string> readfilebytesifexists(const std::string& path)
{
    // Non-blocking, so that opening a FIFO returns at once and its type can be checked.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        cannotopen(path, reason(errno));
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) cannotopen(path, reason(errno));
    if (const auto why = irregular(info)) cannotopen(path, *why);

    // One read of the size the file has; read on in case it grew meanwhile.
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() + 65536);
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            cannotopen(path, reason(errno));
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

std::string readfilebytes(const std::string& path)
{
    if (auto bytes = readfilebytesifexists(path)) return std::move(*bytes);
    cannotopen(path, reason(ENOENT));
}

void checkcancreate(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return; // missing, or left to the writer to report
    if (const auto why = irregular(info)) cannotcreate(path, *why);
}

void writefileatomic(const std::string& path, std::string_view bytes)
{
    // QSaveFile would rename its temporary file over a FIFO or a device.
    checkcancreate(path);
    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    // QSaveFile follows symbolic links and writes to their target. Dropping the file
    // object without a commit removes the temporary file.
    QSaveFile file(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    if (!file.open(QIODevice::WriteOnly)) cannotcreate(path, file.errorString().toStdString());
    // QSaveFile copies permissions as Qt sees them, which for root adds write access.
    if (existed && ::fchmod(file.handle(), old.st_mode & 07777) != 0) cannotcreate(path, reason(errno));
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) cannotcreate(path, file.errorString().toStdString());
    if (failnext.exchange(false)) {
        file.cancelWriting();
        cannotcreate(path, file.errorString().toStdString());
    }
    if (!file.commit()) cannotcreate(path, file.errorString().toStdString());
}

void failnextwrite()
{
    failnext = true;
}

} // namespace tavelko::storage
