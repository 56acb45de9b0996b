// SPDX-License-Identifier: GPL-3.0-or-later
// ICU's Chinese collation at secondary strength, the order 排序 by characters
// follows, opened once for a harness's checks.
#pragma once

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "check.h"

namespace tavelko::fuzz {

struct CollatorClose {
    void operator()(UCollator* c) const { ucol_close(c); }
};

inline const UCollator* collator()
{
    static const std::unique_ptr<UCollator, CollatorClose> opened = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UCollator, CollatorClose> c(ucol_open("zh", &status));
        FUZZ_CHECK(U_SUCCESS(status), std::string("ucol_open: ") + u_errorName(status));
        ucol_setStrength(c.get(), UCOL_SECONDARY);
        return c;
    }();
    return opened.get();
}

// UTF-16 of a text, each byte that is not UTF-8 as U+FFFD.
inline std::u16string utf16(std::string_view text)
{
    std::u16string out(text.size(), u'\0');
    std::int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<std::int32_t>(out.size()), &length,
                         text.data(), static_cast<std::int32_t>(text.size()), 0xFFFD, nullptr, &status);
    FUZZ_CHECK(U_SUCCESS(status), "u_strFromUTF8WithSub(" + shown(text) + ")");
    out.resize(static_cast<std::size_t>(length));
    return out;
}

} // namespace tavelko::fuzz
