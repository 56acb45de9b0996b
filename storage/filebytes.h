// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file access shared by every file the application reads or writes.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavelko::storage {

// The bytes of a regular file. Anything else (missing, a directory, a FIFO or a
// device, unreadable) throws Failure "Cannot open file ..." with the system's reason.
std::string readfilebytes(const std::string& path);

// The same, but nothing (std::nullopt) when no file of that name exists.
std::optional<std::string> readfilebytesifexists(const std::string& path);

// An open regular file, read in pieces, for files converted as they are read. Opening
// fails as readfilebytes does, except that a missing file only makes exists() false
// unless it must exist.
class FileReader {
public:
    explicit FileReader(const std::string& path, bool mustexist = false);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool exists() const { return fd_ >= 0; }
    // The size when opened.
    std::size_t size() const { return size_; }
    // Fills the buffer as far as the file goes: fewer bytes than asked only at its end.
    std::size_t read(char* buffer, std::size_t length);

private:
    [[noreturn]] void fail(const std::string& why);

    std::string path_;
    int fd_ = -1;
    std::size_t size_ = 0;
};

// Throws Failure "Cannot create file ..." when the name stands for something that
// is not a regular file (a directory, a FIFO, a device); a missing file is fine.
void checkcancreate(const std::string& path);

// Replaces a file all or nothing: the bytes go to a temporary file in the same
// folder, which commit() flushes and renames over the old file. Until then the old
// file stays as it was; destroyed without a commit, the writer drops its temporary
// file. Every failure throws Failure "Cannot create file ..." with the reason. The
// mode of an existing file is kept; a symbolic link stays a link and its target is
// replaced.
class AtomicWriter {
public:
    explicit AtomicWriter(const std::string& path);
    ~AtomicWriter();
    AtomicWriter(const AtomicWriter&) = delete;
    AtomicWriter& operator=(const AtomicWriter&) = delete;

    void write(std::string_view bytes);
    void commit();
    // The temporary file, for a writer that opens it by name and writes it whole
    // before commit().
    const std::string& temporarypath() const;

private:
    struct File;
    std::string path_;
    std::string target_;
    std::unique_ptr<File> file_;
};

// Replaces the file with `bytes` through an AtomicWriter.
void writefileatomic(const std::string& path, std::string_view bytes);

// Runs `work` on the file at `path`. A failure that does not name the file yet (one of
// decoding its bytes or encoding a text for it) is given its name, as a failure to
// open the file (reading) or to create it (writing); one that names it passes as it is.
enum class FileAccess { Read, Write };
void namingfile(const std::string& path, FileAccess access, const std::function<void()>& work);

// For tests: the next commit drops its temporary file instead of renaming it and
// fails as a real failure would.
void failnextwrite();

} // namespace tavelko::storage
