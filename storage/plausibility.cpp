// SPDX-License-Identifier: GPL-3.0-or-later

#include "plausibility.h"

#include <array>
#include <memory>

#include <unicode/utf8.h>

#include "gbk.h"

namespace tavelko::storage {

namespace {

enum Level : std::uint8_t { NotGb2312, FirstLevel, SecondLevel };

// GB2312's characters by code point, found by decoding every pair of its rows of
// characters: the first level has the lead bytes B0–D7 (D7FA–D7FE are empty), the
// second D8–F7.
const std::array<std::uint8_t, 0x10000>& levels()
{
    static const std::unique_ptr<std::array<std::uint8_t, 0x10000>> table = [] {
        auto levels = std::make_unique<std::array<std::uint8_t, 0x10000>>();
        for (unsigned lead = 0xB0; lead <= 0xF7; ++lead) {
            std::string row;
            for (unsigned trail = 0xA1; trail <= (lead == 0xD7 ? 0xF9u : 0xFEu); ++trail) {
                row += static_cast<char>(lead);
                row += static_cast<char>(trail);
            }
            const std::string text = fromgbk(row);
            for (std::size_t i = 0; i < text.size();) {
                UChar32 c = 0;
                U8_NEXT_UNSAFE(text.data(), i, c);
                if (c < 0x10000)
                    (*levels)[static_cast<std::size_t>(c)] = lead <= 0xD7 ? FirstLevel : SecondLevel;
            }
        }
        return levels;
    }();
    return *table;
}

// Only punctuation beyond U+0800 (with the symbols below): a two-byte UTF-8
// character such as "·" is what GBK pairs of C2–DF and 80–BF turn into, so it
// must not count for a reading.
bool chinesepunctuation(UChar32 c)
{
    return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF5E) || c == 0xFFE5;
}

// Symbols, emoji and pictographs that GB2312 text read as UTF-8 never forms: the
// UTF-8 of U+2000–U+27FF and of U+1F000 on has a byte below A1 where GB2312 has its
// trail bytes. They are common in UTF-8 text: “”…—, €, ™, ℃, arrows, ✓, 😀.
bool symbol(UChar32 c)
{
    return (c >= 0x2000 && c <= 0x27FF) || (c >= 0x1F000 && c <= 0x1FAFF);
}

bool latinwithmarks(UChar32 c)
{
    return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

bool asciiletter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool ideograph(UChar32 c)
{
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF)
           || (c >= 0x20000 && c <= 0x3134F);
}

int weight(UChar32 c)
{
    if (c < 0x10000) {
        const std::uint8_t level = levels()[static_cast<std::size_t>(c)];
        if (level != NotGb2312)
            return level == FirstLevel ? 2 : 1;
    }
    if (chinesepunctuation(c) || symbol(c))
        return 2;
    if (ideograph(c))
        return 0;
    return -2;
}

std::size_t sequencelength(char lead)
{
    const auto b = static_cast<unsigned char>(lead);
    return b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
}

} // namespace

void Plausibility::add(std::string_view utf8)
{
    const auto count = [this](std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            if (static_cast<unsigned char>(text[i]) < 0x80) {
                const bool letter = asciiletter(text[i++]);
                if (letter && pendingletter_)
                    weight_ += 4; // the letter before was part of a word
                pendingletter_ = false;
                afterletter_ = letter;
                continue;
            }
            UChar32 c = 0;
            U8_NEXT_UNSAFE(text.data(), i, c);
            ++characters_;
            pendingletter_ = false;
            if (latinwithmarks(c) && afterletter_) {
                weight_ += 2;
            } else {
                weight_ += weight(c);
                pendingletter_ = latinwithmarks(c);
            }
            afterletter_ = false;
        }
    };
    if (!carry_.empty()) {
        const std::size_t take = std::min(sequencelength(carry_[0]) - carry_.size(), utf8.size());
        carry_.append(utf8.substr(0, take));
        utf8.remove_prefix(take);
        if (carry_.size() < sequencelength(carry_[0]))
            return;
        count(carry_);
        carry_.clear();
    }
    // The text is valid UTF-8 (a decoder's output), so only its end can be cut.
    std::size_t lead = utf8.size();
    while (lead > 0 && utf8.size() - lead < 3 && (static_cast<unsigned char>(utf8[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead > 0 && lead - 1 + sequencelength(utf8[lead - 1]) > utf8.size()) {
        carry_ = utf8.substr(lead - 1);
        utf8 = utf8.substr(0, lead - 1);
    }
    count(utf8);
}

bool Plausibility::above(const Plausibility& other) const
{
    // Equal ratios of whole numbers divide to the same double.
    const auto mean = [](const Plausibility& p) {
        return p.characters_ ? static_cast<double>(p.weight_) / static_cast<double>(p.characters_) : 0.0;
    };
    return mean(*this) > mean(other);
}

} // namespace tavelko::storage
