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

} // namespace

FileReader::FileReader(const std::string& path, bool mustexist) : path_(path)
{
    // Non-blocking, so that opening a FIFO returns at once and its type can be checked.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        if (errno == ENOENT && !mustexist) return;
        cannotopen(path, reason(errno));
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) fail(reason(errno));
    if (const auto why = irregular(info)) fail(*why);
    size_ = static_cast<std::size_t>(info.st_size);
}

FileReader::~FileReader()
{
    if (fd_ >= 0) ::close(fd_);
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
            if (errno == EINTR) continue;
            fail(reason(errno));
        }
        if (got == 0) break;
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
        while (const std::size_t got = file.read(more, sizeof more)) bytes.append(more, got);
    }
    return bytes;
}

} // namespace

std::optional<std::string> readfilebytesifexists(const std::string& path)
{
    FileReader file(path);
    if (!file.exists()) return std::nullopt;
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
    if (::stat(path.c_str(), &info) != 0) return; // missing, or left to the writer to report
    if (const auto why = irregular(info)) cannotcreate(path, *why);
}

struct AtomicWriter::File {
    explicit File(const std::string& path)
        : save(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())))
    {
    }
    QSaveFile save;
};

AtomicWriter::AtomicWriter(const std::string& path) : path_(path)
{
    // QSaveFile would rename its temporary file over a FIFO or a device.
    checkcancreate(path);
    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    // QSaveFile follows symbolic links and writes to their target.
    file_ = std::make_unique<File>(path);
    if (!file_->save.open(QIODevice::WriteOnly))
        cannotcreate(path, file_->save.errorString().toStdString());
    // QSaveFile copies permissions as Qt sees them, which for root adds write access.
    if (existed && ::fchmod(file_->save.handle(), old.st_mode & 07777) != 0)
        cannotcreate(path, reason(errno));
}

// Dropping the QSaveFile without a commit removes the temporary file.
AtomicWriter::~AtomicWriter() = default;

void AtomicWriter::write(std::string_view bytes)
{
    const auto size = static_cast<qint64>(bytes.size());
    if (file_->save.write(bytes.data(), size) != size)
        cannotcreate(path_, file_->save.errorString().toStdString());
}

void AtomicWriter::commit()
{
    if (failnext.exchange(false)) {
        file_->save.cancelWriting();
        cannotcreate(path_, file_->save.errorString().toStdString());
    }
    if (!file_->save.commit()) cannotcreate(path_, file_->save.errorString().toStdString());
}

void writefileatomic(const std::string& path, std::string_view bytes)
{
    AtomicWriter file(path);
    file.write(bytes);
    file.commit();
}

void failnextwrite()
{
    failnext = true;
}

} // namespace tavelko::storage
