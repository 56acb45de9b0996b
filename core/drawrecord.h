// SPDX-License-Identifier: GPL-3.0-or-later
// What a round draw leaves for checking afterwards, and the check itself: every
// round drawn again from the seed and compared with what was recorded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawpool.h"
#include "drawstream.h"
#include "rounddraw.h"

namespace tavelko {

struct RecordedRound {
    std::int64_t per = 0;
    bool afterreset = false;
    std::vector<std::string> values;

    bool operator==(const RecordedRound&) const = default;
};

struct DrawRecord {
    std::string format = std::string(drawformat);
    std::string program; // the version of the program that drew: provenance, no part of the draw
    DrawSeed seed{};
    Digest commitment{}; // SHA-256 of the seed, as shown before the draw
    DrawPool pool = DrawPool::list({});
    std::optional<Digest> roster; // SHA-256 of the roster file's bytes
    std::vector<RecordedRound> rounds;
};

// The record of a draw as it stands.
DrawRecord drawrecord(const RoundDraw& draw);

struct Verification {
    enum class Verdict { Consistent, RoundDiffers, Incomplete };
    Verdict verdict = Verdict::Consistent;
    std::uint32_t round = 0; // RoundDiffers: the first round that differs
    std::string text;        // text::drawconsistent, or what differs or is missing
};

// Checks in this order: the format (text::drawformatunknown), the commitment
// against the seed (text::drawcommitment), then every round drawn again from the
// seed, the key of the recorded pool and roster, and its K and reset, in order.
// Consistent only when every round drew exactly the values recorded; otherwise
// the first round that differs (text::drawrounddiffers, the recorded and the
// redrawn values joined as in the round line), or that cannot be drawn again
// (text::drawroundrefused, with the message that refuses it, its CRs as blanks).
// The program's version is provenance only: the draw does not depend on it, so
// a changed version alone is no difference.
Verification verifydraw(const DrawRecord& record);

} // namespace tavelko
