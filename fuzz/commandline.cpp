// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of tavelko-cli: parsecommandline, then run with the output going
// into memory.
//
// Input: a flags byte (bit 0: the last field is standard input), then the
// arguments, separated by NUL bytes. Every file the command names is one of a few
// files of a scratch folder, put back as they were before each run (".rand",
// ".txt", anything else; the store is a config.ini with three small
// configurations), so nothing outside that folder is read or written. Draws of more
// than 1000 values, or 20000 values in all, are not run.
//
// Checks: an option's value lands in its field as given; a command line not
// understood gives the usage line and status 64, --help and --version their texts;
// a status is 0, 1 or 2 and a message ends in a line break without a CR in it; a
// batch holds the count asked for and is, seeded, the batch the generator draws;
// a record operation writes what the operation gives, or the record unchanged
// after a message or a failure.
#include <algorithm>
#include <set>
#include <span>

#include "check.h"
#include "commandline.h"
#include "configtext.h"
#include "rangecheck.h"
#include "recordops.h"
#include "scratch.h"
#include "texts.h"

using namespace tavelko;
using namespace tavelko::cli;
using tavelko::fuzz::shown;

namespace {

constexpr std::int64_t maxdrawn = 1000;
constexpr std::int64_t maxvalues = 20000;
constexpr std::size_t maxoutput = 4u << 20;

const std::string_view initialrand =
    "[main]\r\nmode=fwmode\r\n[recordline]\r\nlinecount=2\r\n1=3  1  2  \r\n2=5  4  \r\n";
const std::string_view initialtxt = "7  8  9\r\n10  7  ";
// GBK: 范围模式, 列举模式, 多维模式.
const std::string_view initialstore =
    "[main]\r\nconfigcount=3\r\n"
    "[1]\r\nname=r\r\nmode=\xB7\xB6\xCE\xA7\xC4\xA3\xCA\xBD\r\nquery=(1;100;1)%(5)%(;)\r\n"
    "[2]\r\nname=e\r\nmode=\xC1\xD0\xBE\xD9\xC4\xA3\xCA\xBD\r\nquery=(a b c)%(2)%(;)\r\n"
    "[3]\r\nname=d\r\nmode=\xB6\xE0\xCE\xAC\xC4\xA3\xCA\xBD\r\nquery=(2)%(<1*\xB7\xB6\xCE\xA7\xC0\xE0\xD0\xCD*{1;5;1}*"
    "\xB2\xBB\xD4\xCA\xD0\xED>!<2*\xC1\xD0\xBE\xD9\xC0\xE0\xD0\xCD*{x y}*\xD4\xCA\xD0\xED>)%(3)%()\r\n";

// The scratch file standing for a file the command names: by its extension.
std::string sandboxed(std::string_view path)
{
    const std::string_view name = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    const std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot);
    if (extension == ".rand")
        return fuzz::scratchfile("record.rand");
    if (extension == ".txt")
        return fuzz::scratchfile("record.txt");
    return fuzz::scratchfile("record.other");
}

std::optional<std::int64_t> countof(std::string_view text)
{
    return fuzz::orfailure([&] { return static_cast<std::int64_t>(parseinteger(text)); });
}

// Whether a request is small enough to draw here.
bool small(std::string_view count, std::size_t dimensions = 1)
{
    const std::optional<std::int64_t> c = countof(count);
    return !c || (*c <= maxdrawn && *c * static_cast<std::int64_t>(dimensions) <= maxvalues);
}

// The request a draw command carries out, where it can be worked out here.
std::optional<Applying> requestof(const Command& c)
{
    switch (c.mode) {
    case Command::Mode::Range: return Applying(RangeParameters{c.range, false});
    case Command::Mode::Enum: return Applying(EnumParameters{c.enumeration, false});
    case Command::Mode::Dim: return Applying(DimParameters{{}, c.dim, false});
    case Command::Mode::Draw:
        if (c.config && c.configmode) {
            try {
                return readconfig(modename(*c.configmode), *c.config);
            } catch (const ConversionError&) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    default: return std::nullopt;
    }
}

bool drawable(const Applying& a)
{
    if (const auto* r = std::get_if<RangeParameters>(&a))
        return small(r->request.count);
    if (const auto* e = std::get_if<EnumParameters>(&a))
        return small(e->request.count);
    if (const auto* d = std::get_if<DimParameters>(&a))
        return small(d->request.count, std::max<std::size_t>(d->request.rows.size(), 1));
    return true;
}

// The options of a command line that was understood, each with its value (empty
// for a flag), in order: an option's value is the next argument, whatever it reads.
std::vector<std::pair<std::string_view, std::string_view>> optionsof(std::span<const char* const> args,
                                                                     std::size_t first)
{
    static const std::set<std::string_view> flags = {"--no-repeat", "--print-mode", "--once", "--all",
                                                     "--keep",      "--remove",     "--asc",  "--desc"};
    std::vector<std::pair<std::string_view, std::string_view>> out;
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // dim's --no-repeat K takes a value.
        const bool flag = flags.contains(arg) && !(arg == "--no-repeat" && std::string_view(args[0]) == "dim");
        if (flag || i + 1 >= args.size())
            out.emplace_back(arg, "");
        else
            out.emplace_back(arg, args[++i]);
    }
    return out;
}

void checkparsed(std::span<const char* const> args, const Command& c, const std::string& what)
{
    if (c.mode == Command::Mode::Usage || c.mode == Command::Mode::Help || c.mode == Command::Mode::Version)
        return;
    const bool takesfile =
        c.mode == Command::Mode::Read || c.mode == Command::Mode::Write || c.mode == Command::Mode::ConfigList;
    const auto options = optionsof(args, takesfile ? 2 : 1);
    std::size_t rows = 0;
    bool norepeat = false;
    for (const auto& [option, value] : options) {
        const auto same = [&, o = option, v = value](std::string_view field) {
            FUZZ_CHECK(v == field, std::string(o) + " holds " + shown(field) + ": " + what);
        };
        if (c.mode == Command::Mode::Range) {
            if (option == "--min")
                same(c.range.minimum);
            if (option == "--max")
                same(c.range.maximum);
            if (option == "--precision")
                same(c.range.precision);
            if (option == "--count")
                same(c.range.count);
        }
        if (c.mode == Command::Mode::Enum) {
            if (option == "--set")
                same(c.enumeration.set);
            if (option == "--count")
                same(c.enumeration.count);
        }
        if (c.mode == Command::Mode::Dim) {
            if (option == "--count")
                same(c.dim.count);
            if (option == "--range" || option == "--enum") {
                FUZZ_CHECK(rows < c.dim.rows.size(), "fewer rows than options: " + what);
                same(c.dim.rows[rows].parameter);
                FUZZ_CHECK(c.dim.rows[rows].type == (option == "--range" ? text::rangetype : text::enumtype),
                           "the type of row " + std::to_string(rows + 1) + ": " + what);
                ++rows;
            }
        }
        if (option == "--no-repeat")
            norepeat = true;
        if (option == "--seed")
            FUZZ_CHECK(
                c.seed && value.find_first_not_of("0123456789") == std::string_view::npos
                    && std::to_string(*c.seed)
                           == std::string(value).erase(0, std::min(value.find_first_not_of('0'), value.size() - 1)),
                "--seed: " + what);
    }
    if (c.mode == Command::Mode::Range)
        FUZZ_CHECK(c.range.repeat == !norepeat, "--no-repeat: " + what);
    if (c.mode == Command::Mode::Enum)
        FUZZ_CHECK(c.enumeration.repeat == !norepeat, "--no-repeat: " + what);
    if (c.mode == Command::Mode::Dim)
        FUZZ_CHECK(rows == c.dim.rows.size(), "rows for the options: " + what);
}

// A batch drawn by the generator itself with the same seed.
std::optional<std::string> drawnhere(const Applying& a, std::uint64_t seed)
{
    RandomSource source(RandomSource::seeded(seed));
    Outcome outcome;
    try {
        if (const auto* r = std::get_if<RangeParameters>(&a))
            outcome = generaterange(r->request, source);
        else if (const auto* e = std::get_if<EnumParameters>(&a))
            outcome = generateenum(e->request, source);
        else if (const auto* d = std::get_if<DimParameters>(&a))
            outcome = generatedim(d->request, source);
        else
            return std::nullopt;
    } catch (const Failure&) {
        return std::nullopt;
    }
    if (const auto* batch = std::get_if<std::string>(&outcome))
        return *batch;
    return std::nullopt;
}

// What a record operation writes: the operation's record, or the record unchanged
// after a message or a failure.
std::string operated(const RecordCommand& c, const std::string& record)
{
    try {
        switch (c.operation) {
        case RecordOperation::Dedupe: return removerepeats(record);
        case RecordOperation::Join: return removelinebreaks(record);
        case RecordOperation::Stats: {
            std::string lines = statistics(record) ? statistics(record)->text : "";
            std::replace(lines.begin(), lines.end(), '\r', '\n');
            return lines;
        }
        case RecordOperation::BreakLines: {
            const auto r = breaklines(record, c.perline);
            return std::holds_alternative<std::string>(r) ? std::get<std::string>(r) : record;
        }
        case RecordOperation::Replace: {
            const auto r = replacevalues(record, {*c.kind, c.content, c.replacement, *c.all});
            return std::holds_alternative<Replaced>(r) ? std::get<Replaced>(r).record : record;
        }
        case RecordOperation::Filter: {
            const auto r = filtervalues(record, {*c.condition, c.conditiontext, *c.keep});
            return std::holds_alternative<std::string>(r) ? std::get<std::string>(r) : record;
        }
        case RecordOperation::Sort: return sortvalues(record, *c.sortkind, *c.descending);
        }
    } catch (const Failure&) {
    }
    return record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Fields fields(data, size, 24);
    const bool hasinput = fields.flags(0) & 1;
    std::vector<std::string> texts;
    for (std::size_t i = 1; i < fields.size() - (hasinput && fields.size() > 1 ? 1 : 0); ++i)
        texts.emplace_back(fields[i]);
    const std::string input = hasinput && fields.size() > 1 ? std::string(fields[fields.size() - 1]) : std::string();
    std::vector<const char*> args;
    for (const std::string& t : texts)
        args.push_back(t.c_str()); // an argument ends at its first NUL, as on a real command line
    std::string what = "tavelko-cli";
    for (const char* a : args)
        what += " " + shown(a);

    Command command = parsecommandline(args);
    checkparsed(args, command, what);

    // Files in the scratch folder only, as they were before each run.
    fuzz::putfile(fuzz::scratchfile("record.rand"), initialrand);
    fuzz::putfile(fuzz::scratchfile("record.txt"), initialtxt);
    fuzz::putfile(fuzz::scratchfile("config.ini"), initialstore);
    if (!command.file.empty() && command.mode != Command::Mode::ConfigList)
        command.file = sandboxed(command.file);
    if (command.mode == Command::Mode::ConfigList || command.saved || command.store)
        command.store = fuzz::scratchfile("config.ini");
    if (command.record.infile)
        command.record.infile = sandboxed(*command.record.infile);
    if (command.record.outfile)
        command.record.outfile = sandboxed(*command.record.outfile);

    const std::optional<Applying> request = requestof(command);
    if (request && !drawable(*request))
        return 0;

    // Output beyond maxoutput fails as a write to a full device would.
    std::string out;
    bool refused = false;
    const auto sink = [&](std::string_view piece) {
        if (refused || out.size() + piece.size() > maxoutput) {
            refused = true;
            return false;
        }
        out += piece;
        return true;
    };
    const Result result = run(command, sink, [&] { return input; });

    FUZZ_CHECK(result.status == exitbatch || result.status == exitmessage || result.status == exitfailure
                   || result.status == exitusage,
               "status " + std::to_string(result.status) + ": " + what);
    if (result.status == exitmessage || result.status == exitfailure) {
        FUZZ_CHECK(!result.err.empty() && result.err.back() == '\n' && result.err.find('\r') == std::string::npos,
                   "the message " + shown(result.err) + ": " + what);
    }
    switch (command.mode) {
    case Command::Mode::Usage:
        FUZZ_CHECK(result.status == exitusage && result.err == std::string(usage) + "\n" && out.empty(),
                   "usage: " + what);
        return 0;
    case Command::Mode::Help:
        FUZZ_CHECK(result.status == exitbatch && out == std::string(usage) + "\n" + std::string(help), "help: " + what);
        return 0;
    case Command::Mode::Version:
        FUZZ_CHECK(result.status == exitbatch && out == versionline, "version: " + what);
        return 0;
    case Command::Mode::Record:
        if (!command.record.infile && !command.record.outfile && !refused) {
            const std::string want = operated(command.record, input);
            FUZZ_CHECK(out == want,
                       "the record operation wrote " + shown(out) + ", expected " + shown(want) + ": " + what);
        }
        return 0;
    default: break;
    }
    // A refused write ends the batch where it stands, and the caller reports it.
    if (!request || result.status != exitbatch || refused)
        return 0;
    // A batch and its closing line break.
    FUZZ_CHECK(out.ends_with('\n'), "the batch does not end in a line break: " + what);
    const std::string_view batch = std::string_view(out).substr(0, out.size() - 1);
    std::string_view count;
    if (const auto* r = std::get_if<RangeParameters>(&*request))
        count = r->request.count;
    if (const auto* e = std::get_if<EnumParameters>(&*request))
        count = e->request.count;
    if (const auto* d = std::get_if<DimParameters>(&*request))
        count = d->request.count;
    const std::optional<std::int64_t> c = countof(count);
    FUZZ_CHECK(c.has_value(), "a batch without a count: " + what);
    std::size_t separators = 0;
    for (std::size_t at = batch.find(valueseparator); at != std::string_view::npos;
         at = batch.find(valueseparator, at + 2))
        ++separators;
    if (batch.find("   ") == std::string_view::npos) // no empty value next to a separator
        FUZZ_CHECK(static_cast<std::int64_t>(separators) == std::max<std::int64_t>(*c, 0),
                   std::to_string(separators) + " values for a count of " + std::to_string(*c) + ": " + what);
    if (command.seed) {
        const std::optional<std::string> here = drawnhere(*request, *command.seed);
        FUZZ_CHECK(here && *here == batch, "the batch differs from the generator's with the same seed: " + what);
    }
    return 0;
}
