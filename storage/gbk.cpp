#include "gbk.h"

#include <cstdio>
#include <memory>

#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include "errors.h"
#include "message.h"
#include "texts.h"

namespace tavelko::storage {

namespace {

struct Closer {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, Closer>;

// Leaves the error as the converter reported it, so conversion stops there. ICU's own
// stop callback would silently skip default-ignorable characters such as U+00AD.
void stopfrom(const void*, UConverterFromUnicodeArgs*, const UChar*, int32_t, UChar32,
              UConverterCallbackReason, UErrorCode*)
{
}

// A converter that stops at the first character it cannot convert, either way.
Converter open(const char* name)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter c(ucnv_open(name, &status));
    if (U_FAILURE(status)) throw Failure(std::string("ICU: ") + u_errorName(status));
    ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(c.get(), stopfrom, nullptr, nullptr, nullptr, &status);
    return c;
}

// Converts all of `in` from `from` to `to`, growing the output as needed. Returns
// the ICU status and, through `consumed`, how many input bytes were taken.
UErrorCode convert(UConverter* to, UConverter* from, std::string_view in, std::size_t guess,
                   std::string& out, std::size_t& consumed)
{
    out.resize(guess + 16);
    std::size_t written = 0;
    const char* source = in.data();
    UChar pivot[4096];
    UChar* pivotsource = pivot;
    UChar* pivottarget = pivot;
    bool reset = true;
    UErrorCode status;
    for (;;) {
        status = U_ZERO_ERROR;
        char* target = out.data() + written;
        ucnv_convertEx(to, from, &target, out.data() + out.size(), &source, in.data() + in.size(),
                       pivot, &pivotsource, &pivottarget, pivot + std::size(pivot), reset, true,
                       &status);
        reset = false;
        written = static_cast<std::size_t>(target - out.data());
        if (status != U_BUFFER_OVERFLOW_ERROR) break;
        out.resize(out.size() * 2);
    }
    out.resize(written);
    consumed = static_cast<std::size_t>(source - in.data());
    return status;
}

// The 1-based position of the offending input, given what the converter consumed.
std::string position(UConverter* from, std::size_t consumed, std::size_t base)
{
    char bad[32];
    int8_t length = sizeof bad;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_getInvalidChars(from, bad, &length, &status);
    if (U_FAILURE(status)) length = 0;
    return std::to_string(base + consumed - static_cast<std::size_t>(length) + 1);
}

} // namespace

std::string togbk(std::string_view utf8)
{
    const Converter gbk = open("gbk");
    const Converter unicode = open("UTF-8");
    std::string out;
    std::size_t consumed = 0;
    // Every UTF-8 sequence is at least as long as its GBK form.
    if (U_SUCCESS(convert(gbk.get(), unicode.get(), utf8, utf8.size(), out, consumed))) return out;

    UChar bad[4];
    int8_t length = std::size(bad);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_getInvalidUChars(gbk.get(), bad, &length, &status);
    if (U_FAILURE(status) || length == 0)
        throw Failure(tavelko::fill(text::notutf8text, position(unicode.get(), consumed, 0)));
    UChar32 c = 0;
    int32_t at = 0;
    U16_NEXT(bad, at, length, c);
    char character[U8_MAX_LENGTH];
    int32_t width = 0;
    U8_APPEND_UNSAFE(character, width, c);
    char code[16];
    std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
    const std::string_view shown(character, static_cast<std::size_t>(width));
    throw Failure(tavelko::fill(text::notgbkencodable, shown, code));
}

std::string fromgbk(std::string_view bytes)
{
    const Converter gbk = open("gbk");
    const Converter unicode = open("UTF-8");
    std::string out;
    std::size_t consumed = 0;
    // Chinese text grows by half; ASCII stays as it is.
    if (U_SUCCESS(convert(unicode.get(), gbk.get(), bytes, bytes.size() + bytes.size() / 2, out,
                          consumed)))
        return out;
    throw Failure(tavelko::fill(text::notgbkfile, position(gbk.get(), consumed, 0)));
}

void checkutf8(std::string_view bytes, std::size_t base)
{
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int64_t>(bytes.size());
    int64_t i = 0;
    while (i < length) {
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        const int64_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0)
            throw Failure(tavelko::fill(text::notutf8file,
                                        std::to_string(base + static_cast<std::size_t>(start) + 1)));
    }
}

} // namespace tavelko::storage
