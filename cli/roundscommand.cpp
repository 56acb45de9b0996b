// SPDX-License-Identifier: GPL-3.0-or-later

#include "roundscommand.h"

#include "commandline.h"
#include "drawsection.h"
#include "numbers.h"
#include "recordtext.h"
#include "roster.h"
#include "rounddraw.h"
#include "texts.h"

namespace tavelko::cli {

namespace {

// The pool of the command, or the message that ends it; the roster's digest and
// its repeated names on the way.
std::variant<DrawPool, Message> poolof(const RoundsCommand& command, std::optional<Digest>& digest, std::string& note)
{
    // The pools are tried in the order range, set, roster. The roster is dereferenced untested,
    // relying on complete() having found exactly one pool.
    if (command.range) {
        const RangeParameter p = splitrangeparameter(*command.range);
        return DrawPool::grid(p.minimum, p.maximum, p.precision);
    }
    if (command.set)
        return DrawPool::set(*command.set);
    storage::RosterOptions options;
    options.column = command.column;
    options.merge = command.merge;
    storage::Roster roster = storage::readroster(*command.roster, options);
    // Repeated names are noted before the empty check and whatever the merge option says.
    for (const storage::RosterDuplicate& d : roster.duplicates)
        note += fill(text::rosterduplicate, d.name, std::to_string(d.count)) + "\n";
    if (roster.names.empty())
        return warning(fill(text::rosterempty, *command.roster));
    // Only a roster sets the digest; for a range or a set it stays empty and reaches RoundDraw
    // that way.
    digest = roster.digest;
    return DrawPool::list(std::move(roster.names));
}

} // namespace

std::optional<Message> drawrounds(const RoundsCommand& command, const std::function<bool(std::string_view)>& out,
                                  std::string& note)
{
    DrawSeed seed{};
    if (command.seed) {
        // The seed text is checked before the pool is built, so a bad seed is reported without
        // opening the roster.
        const auto parsed = parsehex32(*command.seed);
        if (!parsed)
            return warning(fill(text::seednothex, *command.seed));
        seed = *parsed;
    } else {
        seed = newseed();
    }
    std::optional<Digest> digest;
    // Notes gather here and reach the caller only after every round is drawn and any file saved;
    // an early return drops them.
    std::string notes;
    auto pool = poolof(command, digest, notes);
    if (auto* message = std::get_if<Message>(&pool))
        return std::move(*message);
    const std::int32_t rounds = parseinteger(command.rounds);
    // The rounds count is tested after the pool, so a refused pool is reported first when both are
    // wrong.
    if (rounds <= 0)
        return warning(text::roundsnotpositive);
    const std::int32_t per = parseinteger(command.per);

    RoundDraw draw(std::get<DrawPool>(std::move(pool)), seed, TAVELKO_VERSION, digest);
    std::string record;
    for (std::int32_t i = 0; i < rounds; ++i) {
        // A message from any round ends the whole command. Lines of earlier rounds exist only in
        // `record`, so nothing partial is printed or saved.
        if (auto message = draw.drawround(per))
            return message;
        // The break goes between rounds, not after the last: three rounds give two breaks.
        if (i > 0)
            record += linebreak;
        record += roundline(draw.rounds().back());
    }
    // Saving comes before printing, so a save that throws leaves standard output empty.
    if (command.outfile)
        storage::savedrawfile(*command.outfile, record, draw.pool().isgrid() ? text::rangetag : text::enumtag,
                              drawrecord(draw), command.encoding);
    note += notes;

    // The commitment, the rounds and the seed are joined into one text and passed to `out` in a
    // single call.
    std::string lines = std::string(text::commitmentlabel) + commitmentof(seed) + "\n";
    for (const DrawnRound& round : draw.rounds())
        lines += roundline(round) + "\n";
    lines += std::string(text::seedlabel) + hextext(seed) + "\n";
    out(lines);
    return std::nullopt;
}

int verifyfile(const std::string& path, const std::function<bool(std::string_view)>& out, std::string& err)
{
    const Verification verification = storage::verifydrawfile(path);
    switch (verification.verdict) {
    case Verification::Verdict::Consistent: out(verification.text + "\n"); return exitbatch;
    case Verification::Verdict::RoundDiffers: err = verification.text + "\n"; return exitmessage;
    case Verification::Verdict::Incomplete: err = verification.text + "\n"; return exitfailure;
    }
    // Reached only if the verdict holds a value outside the three enumerators; it then counts as a
    // failure.
    return exitfailure;
}

} // namespace tavelko::cli
