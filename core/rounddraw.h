// SPDX-License-Identifier: GPL-3.0-or-later
// A draw in rounds before an audience: a pool, a seed whose commitment is shown
// first, and rounds of K values each, no value drawn twice until a reset. The
// whole draw follows from the seed, the pool (with the roster's digest) and each
// round's K and reset, so it can be checked afterwards (drawrecord.h).
//
// For a window: make the pool (DrawPool::list of a roster's names, or
// DrawPool::grid of the range fields), a seed (newseed) and a RoundDraw; show
// commitmentof(seed) before the first round; call drawround(K) for each round
// and show its message, if any, or roundline(rounds().back()); reset() when the
// drawn values should come back; after the last round show hextext(seed), and
// save with storage::savedrawfile(path, the round lines, tag, drawrecord(draw)).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "drawpool.h"
#include "drawstream.h"
#include "message.h"

namespace tavelko {

struct DrawnRound {
    std::uint32_t number = 0;         // 1, 2, ... over the whole draw, resets included
    std::int64_t per = 0;             // K, the values asked for
    bool afterreset = false;          // every value was released before this round
    std::vector<std::uint64_t> drawn; // the pool's indices, in the order drawn
    std::vector<std::string> values;  // their texts

    bool operator==(const DrawnRound&) const = default;
};

// "第N轮：" and the values, separated by the value separator (two blanks), with
// nothing after the last. A value is shown as it is, blanks included (the draw
// section keeps each value whole, so a name such as "Anna Li" is read back as
// one); a line break inside a value shows as one blank, so that the round stays
// one record line.
std::string roundline(const DrawnRound& round);
// The part of the round line after "第N轮：".
std::string roundvalues(const std::vector<std::string>& values);

// The key of a draw: SHA-256 over these fields, each written as its length in
// bytes (8 bytes, big-endian) followed by its bytes: the format (drawformat),
// the roster file's digest as hextext (empty without a roster), "list" or
// "range", then a list's values one field each, or a grid's minimum, maximum and
// precision texts as given. It binds the stream to all of them, so a changed
// name, even one never drawn, changes the draw. The program's version is not in
// it: any version draws the same rounds from the same seed and pool.
Digest drawkey(const DrawPool& pool, const std::optional<Digest>& roster);

// The version of the draw's definition (the stream, the key, the index draw, the
// redrawing of values drawn before) that this program draws and checks.
inline constexpr std::string_view drawformat = "1";

class RoundDraw {
public:
    // program: the version of the program that draws (the window's and the command
    // line's own, TAVELKO_VERSION), kept for the record only; roster: the digest of
    // the roster file the pool was read from.
    RoundDraw(DrawPool pool, const DrawSeed& seed, std::string program, std::optional<Digest> roster = std::nullopt);

    const DrawPool& pool() const { return pool_; }
    const DrawSeed& seed() const { return seed_; }
    const std::string& program() const { return program_; }
    const std::optional<Digest>& roster() const { return roster_; }
    // The values not drawn since the start or the last reset.
    std::uint64_t remaining() const { return pool_.size() - drawnset_.size(); }
    const std::vector<DrawnRound>& rounds() const { return rounds_; }

    // Draws round N = rounds().size() + 1 from the words of its DrawStream:
    // each value is the next index of the stream among all pool.size() indices
    // (DrawStream::index), drawn again while it names a value drawn before (in this
    // round or an earlier one since the last reset), so that every remaining value
    // has the same chance. The message instead, and nothing drawn, when per is 0
    // or less (text::pernotpositive, a warning) or more than remaining()
    // (capacitymessage with remaining() and per).
    std::optional<Message> drawround(std::int64_t per);

    // Releases every value drawn: the next round draws from the whole pool again
    // and is marked afterreset.
    void reset();

private:
    DrawPool pool_;
    DrawSeed seed_;
    std::string program_;
    std::optional<Digest> roster_;
    Digest key_;
    std::unordered_set<std::uint64_t> drawnset_;
    std::vector<DrawnRound> rounds_;
    bool resetpending_ = false;
};

} // namespace tavelko
