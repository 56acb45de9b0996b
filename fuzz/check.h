// SPDX-License-Identifier: GPL-3.0-or-later
// What every harness shares: cutting an input into fields, a seed taken from the
// input, and the check that ends the run with a clear message when an invariant
// breaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace tavelko::fuzz {

// A text for a message: printable ASCII as it is, every other byte as \xHH, cut
// after `limit` bytes.
inline std::string shown(std::string_view text, std::size_t limit = 300)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    out += '"';
    if (text.size() > limit)
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

[[noreturn]] inline void broken(const char* condition, const std::string& detail, const char* file, int line)
{
    std::fprintf(stderr, "\n*** INVARIANT BROKEN at %s:%d: %s\n*** %s\n", file, line, condition, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

// Faults found and reported but not fixed yet are let through, each where its check
// is, so that a run goes on to find others; TAVELKO_FUZZ_STRICT=1 in the environment
// (scripts/fuzz.sh --strict) checks them too.
inline bool strict()
{
    static const bool set = [] {
        const char* value = std::getenv("TAVELKO_FUZZ_STRICT");
        return value != nullptr && *value != '\0' && *value != '0';
    }();
    return set;
}

// The input, cut at NUL bytes into at most `most` fields (the last one takes the
// rest); missing fields are empty.
class Fields {
public:
    Fields(const std::uint8_t* data, std::size_t size, std::size_t most)
    {
        std::string_view rest(reinterpret_cast<const char*>(data), size);
        while (parts_.size() + 1 < most) {
            const std::size_t nul = rest.find('\0');
            if (nul == std::string_view::npos)
                break;
            parts_.push_back(rest.substr(0, nul));
            rest.remove_prefix(nul + 1);
        }
        parts_.push_back(rest);
    }

    std::string_view operator[](std::size_t i) const { return i < parts_.size() ? parts_[i] : std::string_view(); }
    std::size_t size() const { return parts_.size(); }

    // The first byte of field i, or 0: the harnesses keep their switches there.
    unsigned char flags(std::size_t i) const
    {
        const std::string_view f = (*this)[i];
        return f.empty() ? 0 : static_cast<unsigned char>(f[0]);
    }

private:
    std::vector<std::string_view> parts_;
};

// Whether a failure's what() is the expected text; what() ends at the first NUL
// byte the text holds.
inline bool saysfailure(const char* what, std::string_view expected)
{
    return std::string_view(what) == expected.substr(0, expected.find('\0'));
}

// A seed that depends on every byte of the input (FNV-1a), so that the same input
// always draws the same values.
inline std::uint64_t seedof(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

// The pieces of a text cut at a separator string.
inline std::vector<std::string_view> cut(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t at = text.find(separator);
        if (at == std::string_view::npos) {
            out.push_back(text);
            return out;
        }
        out.push_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
}

// A record text with its CR and LF left out, as the record operations read it.
inline std::string withoutbreaks(std::string_view text)
{
    std::string out(text);
    std::erase_if(out, [](char c) { return c == '\r' || c == '\n'; });
    return out;
}

// The non-empty pieces of a record text cut at blanks once CR and LF are left out:
// its values, read plainly.
inline std::vector<std::string> plainvalues(std::string_view record)
{
    std::vector<std::string> out;
    const std::string flat = withoutbreaks(record);
    for (const std::string_view piece : cut(flat, " "))
        if (!piece.empty())
            out.emplace_back(piece);
    return out;
}

} // namespace tavelko::fuzz

// Ends the run with the condition, the place and a message when cond is false.
#define FUZZ_CHECK(cond, detail)                                                                                       \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            ::tavelko::fuzz::broken(#cond, (detail), __FILE__, __LINE__);                                              \
    } while (0)
