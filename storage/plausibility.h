// SPDX-License-Identifier: GPL-3.0-or-later
// How plausible a decoded text is as what people keep in a ".txt" here: Chinese
// text with ASCII. It decides how a ".txt" whose bytes are valid both as GBK and
// as UTF-8 is read.
//
// Why a score is needed: GBK pairs whose lead byte is C2–DF and whose trail byte
// is 80–BF are also two-byte UTF-8, so "卢" (C2 AC) is "¬" in UTF-8, and longer
// runs of GB2312 characters can even form three-byte UTF-8. Reading every valid
// UTF-8 file as UTF-8 changed 930 of the 6,763 GB2312 characters saved alone.
//
// How it scores: ASCII reads the same either way and counts for neither; every
// other character weighs
//   2  a first-level GB2312 character (the 3,755 common ones), common Chinese
//      punctuation (、。，：；？！“”‘’《》（）…—￥ and their kin), a symbol of
//      U+2000–U+27FF (€, ™, ℃, arrows, ✓), an emoji, or a Latin letter with a
//      mark next to an ASCII letter (é in "café"), as in words;
//   1  a second-level GB2312 character (3,008 rarer ones);
//   0  any other CJK ideograph (rare, but real text);
//  −2  anything else: Latin letters with marks, Greek, Cyrillic, symbols, private
//      use. A misread GBK text is made of these.
// A reading scores the mean weight of its characters. UTF-8 Chinese read as GBK
// turns into second-level and non-GB2312 characters (its lead bytes E4–E9 are
// second-level leads, its continuation bytes 80–BF mostly extension leads), so
// names and sentences keep the higher mean as UTF-8; GBK read as UTF-8 turns into
// the last class. A tie keeps UTF-8.
//
// What stays ambiguous: a few bytes that are both a short UTF-8 text and a short
// common GBK one, such as C3 A9 after a letter ("Aé" or "A茅") or C2 B0 ("°" or
// "掳"), or a single Chinese name in UTF-8 whose bytes make common GBK characters. The open dialog and the
// command line let the user choose the encoding for those.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavelko::storage {

class Plausibility {
public:
    // Adds decoded UTF-8 text; a piece may end inside a character.
    void add(std::string_view utf8);

    // Whether any character other than ASCII was added.
    bool nonascii() const { return characters_ > 0; }

    // Whether this reading is more plausible than `other`: a higher mean weight.
    bool above(const Plausibility& other) const;

private:
    std::string carry_;          // the start of a character cut off at the end of a piece
    bool afterletter_ = false;   // the character before was an ASCII letter
    bool pendingletter_ = false; // ... a Latin letter with a mark, weighed as alone
    std::int64_t weight_ = 0;
    std::uint64_t characters_ = 0;
};

} // namespace tavelko::storage
