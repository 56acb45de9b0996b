// SPDX-License-Identifier: GPL-3.0-or-later
// Record files: a record box saved as ".rand" (INI, with the mode tag of the window
// that wrote it) or as ".txt" (the text itself), and read back.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavelko::storage {

class IniFile;

enum class RecordFormat { None, Rand, Txt };

// By the extension: from the last "." after the last "/" to the end, exactly ".rand"
// or ".txt" (case matters); anything else, or none, is neither.
RecordFormat recordformat(std::string_view path);

// The longest record line a ".rand" holds, in GBK bytes.
inline constexpr std::size_t maxlinebytes = 2047;

// The record lines of a text, as views into it: cut at CR LF, a lone CR and a lone LF,
// without the empty line after a final line break; a line longer than maxlinebytes
// in GBK becomes several, each cut right after a value separator (after the whole
// run of blanks), or at a character boundary inside a longer single value.
std::vector<std::string_view> recordlines(std::string_view record);

// The encoding of a saved ".txt". A ".rand" is GBK (saverandwith can write UTF-8).
enum class TextEncoding { Gbk, Utf8 };

// Saves a record text by the format of the name. ".rand": an existing file keeps
// everything but `main`/`mode`, `recordline`/`linecount` and the entries 1 up to its
// old line count, in GBK; ".txt": the text itself, in GBK or, when asked, in UTF-8
// without a byte-order mark. All or nothing; throws Failure and writes nothing when
// the text has no GBK form (or is no UTF-8) or the file cannot be read or written;
// every failure names the file ("Cannot create file ..."). Returns false, writing nothing, for any other extension.
[[nodiscard]] bool saverecordfile(const std::string& path, std::string_view record, std::string_view owntag,
                                  TextEncoding txtencoding = TextEncoding::Gbk);

// Saves a record text as ".rand" whatever the name, as saverecordfile does, after
// `extend` has written its own sections into the document. In GBK, or in UTF-8
// after a byte-order mark when asked, which every reader of ".rand" here reads as
// UTF-8 (readgbkfile). All or nothing; failures as saverecordfile's.
void saverandwith(const std::string& path, std::string_view record, std::string_view owntag,
                  const std::function<void(IniFile&)>& extend, TextEncoding encoding = TextEncoding::Gbk);

// Throws the Failure saverecordfile would throw for a text the file's encoding
// cannot hold (GBK for a ".rand" and a GBK ".txt", UTF-8 otherwise), so that the
// user hears of it before being asked anything. Nothing is written.
void checksavable(std::string_view path, std::string_view record, TextEncoding txtencoding = TextEncoding::Gbk);

struct RecordRead {
    std::string tag;  // the mode tag of a ".rand" (possibly empty or unknown); owntag for ".txt"
    std::string text; // lines joined by CR LF, no line break after the last
};

// Reads a record file by the format of the name; std::nullopt for any other
// extension. A ".rand" is GBK. A ".txt" is read in `txtencoding` when one is
// chosen (a UTF-8 byte-order mark is then left out); else it is UTF-8 after a
// UTF-8 byte-order mark, and without one UTF-8 when all of it is valid UTF-8 and
// that reading is at least as plausible as Chinese text as its GBK reading, GBK
// otherwise. Throws Failure for a file that cannot be read, is not valid in the
// encoding it is read in, or whose line count exceeds its lines; every failure
// names the file ("Cannot open file ...").
std::optional<RecordRead> readrecordfile(const std::string& path, std::string_view owntag,
                                         std::optional<TextEncoding> txtencoding = std::nullopt);

} // namespace tavelko::storage
