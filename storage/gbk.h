// The GBK (code page 936) codec of every file the application reads or writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavelko::storage {

// UTF-8 text to GBK bytes. Throws Failure naming the first character that has no
// GBK form (or the first byte that is not UTF-8); never substitutes "?".
std::string togbk(std::string_view utf8);

// GBK bytes to UTF-8 text. Throws Failure naming the offset of the first byte that
// does not decode; a lone lead byte at the end does not decode.
std::string fromgbk(std::string_view bytes);

// Throws Failure naming the offset of the first byte that is not UTF-8 (offsets in
// the message count from `base`, the position of the text in its file).
void checkutf8(std::string_view bytes, std::size_t base = 0);

// Bytes of one encodable character in GBK: one for ASCII and for the two other
// single-byte characters of the code page (U+20AC and U+F8F5), two for all others.
// Lets lines be measured without converting them.
constexpr std::size_t gbksize(char32_t c)
{
    return c < 0x80 || c == 0x20AC || c == 0xF8F5 ? 1 : 2;
}

} // namespace tavelko::storage
