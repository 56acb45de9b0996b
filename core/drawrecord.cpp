// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawrecord.h"

#include <algorithm>

#include "message.h"
#include "recordtext.h"
#include "texts.h"

namespace tavelko {

namespace {

// Turns a finished draw into a record and checks such a record by drawing it again. The record
// keeps the inputs (seed, pool, roster, and each round's K and reset) beside the values they gave.
// The check rejects a wrong format or commitment before it draws, then replays the rounds on a
// single RoundDraw. That object carries its state from round to round, so the rounds must be
// replayed in recorded order, and the first difference ends the check.
Verification incomplete(std::string text)
{
    return {Verification::Verdict::Incomplete, 0, std::move(text)};
}

} // namespace

DrawRecord drawrecord(const RoundDraw& draw)
{
    DrawRecord record;
    record.program = draw.program();
    record.seed = draw.seed();
    // The optional is read without a test because commitmentof writes the hex text that parsehex32
    // reads.
    record.commitment = *parsehex32(commitmentof(draw.seed()));
    record.pool = draw.pool();
    record.roster = draw.roster();
    for (const DrawnRound& round : draw.rounds())
        record.rounds.push_back({round.per, round.afterreset, round.values});
    return record;
}

Verification verifydraw(const DrawRecord& record)
{
    if (record.format != drawformat)
        return incomplete(fill(text::drawformatunknown, record.format, drawformat));
    if (hextext(record.commitment) != commitmentof(record.seed))
        return incomplete(std::string(text::drawcommitment));
    RoundDraw draw(record.pool, record.seed, record.program, record.roster);
    for (const RecordedRound& recorded : record.rounds) {
        // Taken before the draw, since the refusal branch has no drawn round to ask for its
        // number.
        const std::string number = std::to_string(draw.rounds().size() + 1);
        if (recorded.afterreset)
            draw.reset();
        if (const auto message = draw.drawround(recorded.per)) {
            std::string why = message->text;
            std::replace(why.begin(), why.end(), '\r', ' ');
            return {Verification::Verdict::RoundDiffers, static_cast<std::uint32_t>(std::stoul(number)),
                    fill(text::drawroundrefused, number, why)};
        }
        const DrawnRound& redrawn = draw.rounds().back();
        // Order and length count as well as the texts: a, b against b, a is a difference.
        if (redrawn.values != recorded.values)
            return {Verification::Verdict::RoundDiffers, redrawn.number,
                    fill(text::drawrounddiffers, {number, roundvalues(recorded.values), roundvalues(redrawn.values)})};
    }
    return {Verification::Verdict::Consistent, 0, std::string(text::drawconsistent)};
}

} // namespace tavelko
