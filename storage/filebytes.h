// Whole-file access shared by every file the application reads or writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavelko::storage {

// The bytes of a regular file. Anything else (missing, a directory, a FIFO or a
// device, unreadable) throws Failure "Cannot open file ..." with the system's reason.
std::string readfilebytes(const std::string& path);

// The same, but nothing (std::nullopt) when no file of that name exists.
std::optional<std::string> readfilebytesifexists(const std::string& path);

// Throws Failure "Cannot create file ..." when the name stands for something that
// is not a regular file (a directory, a FIFO, a device); a missing file is fine.
void checkcancreate(const std::string& path);

// Replaces the file with `bytes`, all or nothing: a temporary file in the same
// folder is written, flushed and renamed over the old one. On any failure the old
// file stays as it was and Failure "Cannot create file ..." is thrown. The mode of
// an existing file is kept; a symbolic link stays a link and its target is updated.
void writefileatomic(const std::string& path, std::string_view bytes);

// For tests: the next writefileatomic writes its temporary file, then drops it
// instead of renaming it and fails as a real failure would.
void failnextwrite();

} // namespace tavelko::storage
