// SPDX-License-Identifier: GPL-3.0-or-later
// The GBK (code page 936) codec of every file the application reads or writes.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavelko::storage {

// UTF-8 text to GBK bytes. Throws Failure naming the first character that has no
// GBK form (or the first byte that is not UTF-8); never substitutes "?" and never
// drops a character.
std::string togbk(std::string_view utf8);

// GBK bytes to UTF-8 text. Throws Failure naming the position of the first byte
// that does not decode; a lone lead byte at the end does not decode.
std::string fromgbk(std::string_view bytes);

// Throws the Failure of togbk for text that is not UTF-8, naming the first bad byte.
void checkutf8(std::string_view text);

// Bytes of one encodable character in GBK: one for ASCII and for the two other
// single-byte characters of the code page (U+20AC and U+F8F5), two for all others.
// Lets lines be measured without converting them.
constexpr std::size_t gbksize(char32_t c)
{
    return c < 0x80 || c == 0x20AC || c == 0xF8F5 ? 1 : 2;
}

// A conversion fed piece by piece, passing its output on in chunks of bounded size,
// so that large texts go to and from files without a second copy in memory. The
// failures are those of togbk and fromgbk; positions count from the first piece, which
// stands at `offset` in its file.
class Transcoder {
public:
    using Sink = std::function<void(std::string_view)>;
    enum class Direction { ToGbk, FromGbk, FromUtf8 }; // FromUtf8: checked UTF-8 to UTF-8

    // FromUtf8 fails with `notutf8` (its %s the position), by default the text for a
    // file that begins with the byte-order mark.
    Transcoder(Direction direction, Sink sink, std::size_t offset = 0, std::string_view notutf8 = {});
    ~Transcoder();
    Transcoder(const Transcoder&) = delete;
    Transcoder& operator=(const Transcoder&) = delete;

    void add(std::string_view piece);
    // Ends the input (a character cut off at the end fails here) and passes on the rest.
    void finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The text of a GBK file, converted as it is read; std::nullopt when no file of that
// name exists, unless it must exist. A file that begins with the UTF-8 byte-order
// mark (an editor saved it so) is read as UTF-8 instead. Failures as readfilebytes
// and fromgbk (or the UTF-8 decoder's).
std::optional<std::string> readgbkfile(const std::string& path, bool mustexist = false);

// Writes a text to a file in GBK, all or nothing (AtomicWriter), converting it as it
// goes: `pieces` hands the text over piece by piece to the function it is given.
// Failures as togbk and writefileatomic.
using PieceSink = std::function<void(std::string_view)>;
void writegbkfile(const std::string& path, const std::function<void(const PieceSink&)>& pieces);

} // namespace tavelko::storage
