#include "commandline.h"

#include <algorithm>
#include <new>
#include <charconv>
#include <system_error>

#include "errors.h"
#include "message.h"
#include "random.h"
#include "texts.h"

namespace tavelko::cli {

namespace {

// Decimal digits only: no sign, no spaces, within 64 bits.
std::optional<std::uint64_t> parseseed(std::string_view text)
{
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || next != end)
        return std::nullopt;
    return value;
}

struct Field {
    std::string_view name;
    std::string* target;
    bool seen = false;
};

} // namespace

Command parsecommandline(std::span<const char* const> args)
{
    Command command;
    const Command usageerror;
    if (args.empty())
        return usageerror;

    const std::string_view mode = args[0];
    Field fields[4];
    std::size_t fieldcount = 0;
    if (mode == "range") {
        command.mode = Command::Mode::Range;
        fields[0] = {"--min", &command.range.minimum};
        fields[1] = {"--max", &command.range.maximum};
        fields[2] = {"--precision", &command.range.precision};
        fields[3] = {"--count", &command.range.count};
        fieldcount = 4;
    } else if (mode == "enum") {
        command.mode = Command::Mode::Enum;
        fields[0] = {"--set", &command.enumeration.set};
        fields[1] = {"--count", &command.enumeration.count};
        fieldcount = 2;
    } else if (mode == "--help" && args.size() == 1) {
        command.mode = Command::Mode::Help;
        return command;
    } else {
        return usageerror;
    }

    bool repeat = true;
    bool norepeatseen = false;
    bool seedseen = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view option = args[i];
        if (option == "--help") {
            command.mode = Command::Mode::Help;
            return command;
        }
        if (option == "--no-repeat") {
            if (norepeatseen)
                return usageerror;
            norepeatseen = true;
            repeat = false;
            continue;
        }
        // Every other option takes the next argument as its value, whatever it looks like.
        if (i + 1 >= args.size())
            return usageerror;
        const std::string_view value = args[++i];
        if (option == "--seed") {
            if (seedseen)
                return usageerror;
            seedseen = true;
            command.seed = parseseed(value);
            if (!command.seed)
                return usageerror;
            continue;
        }
        Field* const last = fields + fieldcount;
        Field* const field =
            std::find_if(fields, last, [&](const Field& f) { return f.name == option; });
        if (field == last || field->seen)
            return usageerror;
        field->seen = true;
        field->target->assign(value);
    }
    command.range.repeat = repeat;
    command.enumeration.repeat = repeat;
    return command;
}

std::string messagelines(std::string_view text)
{
    std::string lines(text);
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    lines.push_back('\n');
    return lines;
}

Result run(const Command& command, const BatchOutput::Consumer& out)
{
    Result result;
    switch (command.mode) {
    case Command::Mode::Usage:
        result.err.append(usage).push_back('\n');
        result.status = exitusage;
        return result;
    case Command::Mode::Help:
        if (out(usage) && out("\n")) out(help);
        return result;
    case Command::Mode::Range:
    case Command::Mode::Enum:
        break;
    }

    RandomSource source = command.seed ? RandomSource(RandomSource::seeded(*command.seed)) : RandomSource();
    try {
        // Streamed: the batch is never held whole, so it has no size limit here.
        BatchOutput batch(out);
        const auto message = command.mode == Command::Mode::Range
                                 ? generaterange(command.range, source, batch)
                                 : generateenum(command.enumeration, source, batch);
        if (message) {
            result.err = messagelines(message->text);
            result.status = exitmessage;
        } else {
            out("\n");
        }
    } catch (const Failure& failure) {
        result.err = messagelines(errorbox(failure.what()).text);
        result.status = exitfailure;
    } catch (const std::bad_alloc&) {
        result.err = messagelines(errorbox(text::outofmemory).text);
        result.status = exitfailure;
    }
    return result;
}

} // namespace tavelko::cli
