// SPDX-License-Identifier: GPL-3.0-or-later

#include "rounddraw.h"

#include <algorithm>

#include "generators.h"
#include "numbers.h"
#include "recordtext.h"
#include "texts.h"

namespace tavelko {

// Draws rounds of distinct pool values and writes them as record lines. The constructor derives
// one key from the pool and roster, and drawround combines it with the seed and the round's own
// parameters in a DrawStream. The set of drawn indices carries over between rounds until reset
// empties it.
std::string roundline(const DrawnRound& round)
{
    return fill(text::roundprefix, std::to_string(round.number)) + roundvalues(round.values);
}

std::string roundvalues(const std::vector<std::string>& values)
{
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += valueseparator;
        const std::string& value = values[i];
        for (std::size_t k = 0; k < value.size(); ++k) {
            if (value[k] == '\r' || value[k] == '\n') {
                // CR LF counts as one break, so "a\r\nb" shows as "a b".
                if (value[k] == '\r' && k + 1 < value.size() && value[k + 1] == '\n')
                    ++k;
                line += ' ';
            } else {
                line += value[k];
            }
        }
    }
    return line;
}

Digest drawkey(const DrawPool& pool, const std::optional<Digest>& roster)
{
    std::string fields;
    const auto add = [&fields](std::string_view field) {
        // The length prefix keeps the lists "ab", "c" and "a", "bc" from giving the same bytes.
        for (int i = 7; i >= 0; --i)
            fields += static_cast<char>(static_cast<std::uint64_t>(field.size()) >> (8 * i) & 0xFF);
        fields += field;
    };
    add(drawformat);
    add(roster ? hextext(*roster) : std::string());
    if (pool.isgrid()) {
        add("range");
        add(pool.fields().minimum);
        add(pool.fields().maximum);
        add(pool.fields().precision);
    } else {
        add("list");
        for (const std::string& value : pool.values())
            add(value);
    }
    return sha256(fields);
}

// key_ is declared after pool_ and roster_, so both are already initialised when drawkey reads
// them.
RoundDraw::RoundDraw(DrawPool pool, const DrawSeed& seed, std::string program, std::optional<Digest> roster)
    : pool_(std::move(pool)), seed_(seed), program_(std::move(program)), roster_(roster), key_(drawkey(pool_, roster_))
{}

std::optional<Message> RoundDraw::drawround(std::int64_t per)
{
    if (per <= 0)
        return warning(text::pernotpositive);
    // This check also lets the redraw loop end: enough undrawn indices must remain.
    if (static_cast<std::uint64_t>(per) > remaining())
        return capacitymessage(formatinteger(static_cast<std::int64_t>(remaining())), per);

    DrawnRound round;
    round.number = static_cast<std::uint32_t>(rounds_.size() + 1);
    round.per = per;
    round.afterreset = resetpending_;
    DrawStream stream(seed_, key_, round.number, static_cast<std::uint64_t>(per), round.afterreset);
    while (round.drawn.size() < static_cast<std::uint64_t>(per)) {
        const std::uint64_t index = stream.index(pool_.size());
        // With 4 drawn earlier and per 2, the indices 4, 7, 7, 2 give 7 and 2.
        if (drawnset_.insert(index).second)
            round.drawn.push_back(index);
    }
    for (const std::uint64_t index : round.drawn)
        round.values.push_back(pool_.value(index));
    rounds_.push_back(std::move(round));
    // Cleared only here, so a refused round leaves the reset pending for the next one.
    resetpending_ = false;
    return std::nullopt;
}

// Keeps rounds_, so numbering continues after the reset.
void RoundDraw::reset()
{
    drawnset_.clear();
    resetpending_ = true;
}

} // namespace tavelko
