// SPDX-License-Identifier: GPL-3.0-or-later
// The GBK codec: fromgbk, togbk, checkutf8, gbksize and the Transcoder fed piece by
// piece.
//
// Input: piece lengths (each byte one length, used in turn), then the bytes, separated
// by a NUL byte. The bytes are read as GBK and, as UTF-8 text, written to GBK.
//
// Checks: a text read from GBK writes back to the same bytes and reads again to the
// same text; a text written to GBK reads back as itself; a failure names the first
// byte that does not convert (everything before it converts) and comes exactly for
// bytes that are not GBK or text that is not UTF-8 (as ICU reads UTF-8) or has no
// GBK form; fed in pieces, each direction gives what it gives in one piece;
// gbksize is the GBK length of every character.
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include "check.h"
#include "errors.h"
#include "gbk.h"
#include "message.h"
#include "texts.h"

using namespace tavelko;
using namespace tavelko::storage;
using tavelko::fuzz::shown;

namespace {

// The 1-based position a failure text names, from the last number in it.
std::size_t position(std::string_view said)
{
    const std::size_t end = said.find_last_of("0123456789");
    FUZZ_CHECK(end != std::string_view::npos, "no position in " + shown(said));
    std::size_t start = end;
    while (start > 0 && said[start - 1] >= '0' && said[start - 1] <= '9')
        --start;
    return std::stoul(std::string(said.substr(start, end - start + 1)));
}

// A conversion fed in pieces of the given lengths.
std::optional<std::string> inpieces(Transcoder::Direction direction, std::string_view in, std::string_view lengths,
                                    std::string* failure = nullptr)
{
    std::string out;
    try {
        Transcoder t(direction, [&](std::string_view chunk) { out += chunk; });
        std::size_t k = 0;
        while (!in.empty()) {
            const std::size_t n =
                lengths.empty() ? in.size() : static_cast<unsigned char>(lengths[k++ % lengths.size()]);
            t.add(in.substr(0, n));
            in.remove_prefix(std::min(n, in.size()));
        }
        t.finish();
    } catch (const Failure& e) {
        if (failure)
            *failure = e.what();
        return std::nullopt;
    }
    return out;
}

// Whether ICU reads the text as UTF-8 without a substitution.
bool isutf8(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<std::int32_t>(text.size()), &status);
    return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status);
}

void checkdecode(std::string_view bytes, std::string_view lengths)
{
    std::string failure;
    const std::optional<std::string> text = inpieces(Transcoder::Direction::FromGbk, bytes, lengths, &failure);
    std::optional<std::string> whole;
    try {
        whole = fromgbk(bytes);
    } catch (const Failure& e) {
        FUZZ_CHECK(!text && std::string_view(e.what()) == failure,
                   "fromgbk failed with " + shown(e.what()) + " for " + shown(bytes));
        const std::size_t at = position(e.what());
        FUZZ_CHECK(at >= 1 && at <= bytes.size(), "fromgbk names byte " + std::to_string(at) + " of " + shown(bytes));
        try {
            fromgbk(bytes.substr(0, at - 1));
        } catch (const Failure& before) {
            FUZZ_CHECK(false,
                       "fromgbk names byte " + std::to_string(at) + " of " + shown(bytes) + ", but fails before it");
        }
        return;
    }
    FUZZ_CHECK(text == whole, "fromgbk in pieces differs for " + shown(bytes));
    FUZZ_CHECK(isutf8(*whole), "fromgbk gave no UTF-8 for " + shown(bytes));
    std::string back;
    try {
        back = togbk(*whole);
    } catch (const Failure& e) {
        FUZZ_CHECK(false, "the text of " + shown(bytes) + " has no GBK form: " + e.what());
    }
    FUZZ_CHECK(back == bytes, "GBK " + shown(bytes) + " read and written back gives " + shown(back));
    FUZZ_CHECK(fromgbk(back) == *whole, "GBK " + shown(bytes) + " does not read again to the same text");
}

void checkencode(std::string_view text, std::string_view lengths)
{
    std::string failure;
    const std::optional<std::string> bytes = inpieces(Transcoder::Direction::ToGbk, text, lengths, &failure);
    bool utf8check = true;
    try {
        checkutf8(text);
    } catch (const Failure&) {
        utf8check = false;
    }
    FUZZ_CHECK(utf8check == isutf8(text), "checkutf8 and ICU disagree on " + shown(text));
    const std::optional<std::string> same = inpieces(Transcoder::Direction::FromUtf8, text, lengths);
    FUZZ_CHECK(same.has_value() == utf8check && (!same || *same == text), "the UTF-8 reading of " + shown(text));

    std::optional<std::string> whole;
    try {
        whole = togbk(text);
    } catch (const Failure& e) {
        FUZZ_CHECK(!bytes && std::string_view(e.what()) == failure,
                   "togbk failed with " + shown(e.what()) + " for " + shown(text));
        if (!utf8check)
            return;
        // A character without a GBK form: everything before it converts.
        const std::string_view said = e.what();
        const std::size_t open = said.find("U+");
        FUZZ_CHECK(open != std::string_view::npos, "togbk of UTF-8 " + shown(text) + " failed with " + shown(said));
        const char32_t c = static_cast<char32_t>(std::stoul(std::string(said.substr(open + 2, 6)), nullptr, 16));
        char encoded[4];
        std::int32_t n = 0;
        U8_APPEND_UNSAFE(encoded, n, static_cast<UChar32>(c));
        const std::size_t at = text.find(std::string_view(encoded, static_cast<std::size_t>(n)));
        FUZZ_CHECK(at != std::string_view::npos,
                   "togbk names U+" + std::string(said.substr(open + 2, 6)) + ", not in " + shown(text));
        try {
            togbk(text.substr(0, at));
        } catch (const Failure&) {
            FUZZ_CHECK(false, "togbk names a character of " + shown(text) + " after one that fails");
        }
        return;
    }
    FUZZ_CHECK(utf8check, "togbk wrote text that is no UTF-8: " + shown(text));
    FUZZ_CHECK(bytes == whole, "togbk in pieces differs for " + shown(text));
    FUZZ_CHECK(fromgbk(*whole) == text,
               "text " + shown(text) + " written to GBK reads back as " + shown(fromgbk(*whole)));
    // gbksize of each character is its length in GBK.
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        const std::size_t size =
            togbk(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start))).size();
        FUZZ_CHECK(gbksize(static_cast<char32_t>(c)) == size,
                   "gbksize(U+" + std::to_string(c) + ") is not " + std::to_string(size));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Fields fields(data, size, 2);
    std::string lengths(fields[0]);
    std::erase(lengths, '\0');
    checkdecode(fields[1], lengths);
    checkencode(fields[1], lengths);
    return 0;
}
