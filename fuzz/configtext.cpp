// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration text, both ways: readrangeconfig, readenumconfig, readdimconfig,
// readconfig, configtext and newconfigtext.
//
// Input: a flags byte (bits 0-1: the mode; bit 2: repeats; bit 3: line mode), then
// texts separated by NUL bytes: the first is read as a configuration text of every
// mode; all of them are also the fields of a window's parameters (range: minimum,
// maximum, precision, count; enumeration: set, count; multi-dimension: count, then
// type, parameter and repeat of each row).
//
// Checks: a text read, written and read again gives the same parameters (placeholders
// read back as empty fields, the dimension count as the number of rows); readconfig
// by mode name reads as the mode's reader and does nothing for another name;
// newconfigtext refuses exactly the parameters holding a separator their field
// cannot hold, and what it gives reads back as the parameters it was given.
#include <functional>

#include "check.h"
#include "configtext.h"
#include "errors.h"
#include "numbers.h"
#include "texts.h"

using namespace tavelko;
using tavelko::fuzz::shown;

namespace {

std::string field(std::string_view text, std::string_view placeholder)
{
    return text == placeholder ? std::string() : std::string(text);
}

// The parameters as applying their text leaves the window.
RangeParameters applied(RangeParameters p)
{
    p.request.minimum = field(p.request.minimum, text::minplaceholder);
    p.request.maximum = field(p.request.maximum, text::maxplaceholder);
    p.request.precision = field(p.request.precision, text::precisionplaceholder);
    p.request.count = field(p.request.count, text::countplaceholder);
    return p;
}

EnumParameters applied(EnumParameters p)
{
    p.request.set = field(p.request.set, text::itemplaceholder);
    p.request.count = field(p.request.count, text::countplaceholder);
    return p;
}

DimParameters applied(DimParameters p)
{
    p.dimensions = std::to_string(p.request.rows.size());
    p.request.count = field(p.request.count, text::countplaceholder);
    return p;
}

bool holdsany(std::string_view text, std::string_view separators)
{
    return text.find_first_of(separators) != std::string_view::npos;
}

void checkread(std::string_view text)
{
    const RangeParameters range = readrangeconfig(text);
    FUZZ_CHECK(readrangeconfig(configtext(range)) == applied(range),
               "range text " + shown(text) + " written back as " + shown(configtext(range)));
    FUZZ_CHECK(std::get<RangeParameters>(readconfig(text::rangemodename, text)) == range,
               "readconfig of the range text " + shown(text));

    const EnumParameters enumeration = readenumconfig(text);
    FUZZ_CHECK(readenumconfig(configtext(enumeration)) == applied(enumeration),
               "enumeration text " + shown(text) + " written back as " + shown(configtext(enumeration)));
    FUZZ_CHECK(std::get<EnumParameters>(readconfig(text::enummodename, text)) == enumeration,
               "readconfig of the enumeration text " + shown(text));

    FUZZ_CHECK(std::holds_alternative<std::monostate>(readconfig(std::string(text::rangemodename) + " ", text)),
               "readconfig of a mode name with a blank");

    std::variant<DimParameters, Message> dim;
    try {
        dim = readdimconfig(text);
    } catch (const ConversionError& failure) {
        // The first group's inner text is no integer.
        bool thrown = false;
        try {
            readconfig(text::dimmodename, text);
        } catch (const ConversionError& again) {
            thrown = std::string_view(again.what()) == failure.what();
        }
        FUZZ_CHECK(thrown, "readconfig of the multi-dimension text " + shown(text) + " does not fail the same way");
        return;
    }
    if (const auto* message = std::get_if<Message>(&dim)) {
        FUZZ_CHECK(message->text == text::wszero || message->text == text::wstoomany,
                   "the multi-dimension text " + shown(text) + " gave " + shown(message->text));
        return;
    }
    const DimParameters& p = std::get<DimParameters>(dim);
    FUZZ_CHECK(!p.request.rows.empty() && p.request.rows.size() <= static_cast<std::size_t>(maxdimensions)
                   && p.dimensions == std::to_string(p.request.rows.size()),
               "the multi-dimension text " + shown(text) + " gave " + std::to_string(p.request.rows.size()) + " rows");
    const std::string written = configtext(p);
    const auto again = readdimconfig(written);
    FUZZ_CHECK(std::holds_alternative<DimParameters>(again) && std::get<DimParameters>(again) == applied(p),
               "multi-dimension text " + shown(text) + " written back as " + shown(written));
    FUZZ_CHECK(std::get<DimParameters>(readconfig(text::dimmodename, text)) == p,
               "readconfig of the multi-dimension text " + shown(text));
}

// newconfigtext: refused exactly for a separator a field cannot hold; otherwise the
// text reads back as the parameters.
template <typename P>
void checkwrite(const P& p, bool fits, const std::function<P(std::string_view)>& read)
{
    const auto made = newconfigtext(Parameters(p));
    const std::string described = shown(configtext(p));
    if (const auto* message = std::get_if<Message>(&made)) {
        FUZZ_CHECK(!fits && message->text == text::configseparators,
                   "newconfigtext refused " + described + ": " + shown(message->text));
        return;
    }
    FUZZ_CHECK(fits, "newconfigtext took " + described + ", whose fields hold separators");
    FUZZ_CHECK(read(std::get<std::string>(made)) == applied(p),
               "newconfigtext gave " + shown(std::get<std::string>(made)) + ", which reads back otherwise");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Fields fields(data, size, 32);
    const unsigned char flags = fields.flags(0);
    checkread(fields[1]);

    const bool repeat = flags & 4, linemode = flags & 8;
    switch (flags & 3) {
    case 0: {
        RangeParameters p{
            {std::string(fields[1]), std::string(fields[2]), std::string(fields[3]), std::string(fields[4]), repeat},
            linemode};
        const RangeParameters a = applied(p);
        const bool fits = !holdsany(a.request.minimum, "%;") && !holdsany(a.request.maximum, "%;")
                          && !holdsany(a.request.precision, "%;") && !holdsany(a.request.count, "%");
        checkwrite<RangeParameters>(p, fits, [](std::string_view t) { return readrangeconfig(t); });
        break;
    }
    case 1: {
        EnumParameters p{{std::string(fields[1]), std::string(fields[2]), repeat}, linemode};
        const EnumParameters a = applied(p);
        const bool fits = !holdsany(a.request.set, "%") && !holdsany(a.request.count, "%");
        checkwrite<EnumParameters>(p, fits, [](std::string_view t) { return readenumconfig(t); });
        break;
    }
    default: {
        DimParameters p;
        p.dimensions = fields[1];
        p.request.count = fields[1];
        p.linemode = linemode;
        for (std::size_t i = 2; i < fields.size(); i += 3)
            p.request.rows.push_back({std::string(fields[i]), std::string(fields[i + 1]), std::string(fields[i + 2])});
        bool fits = !p.request.rows.empty() && !holdsany(applied(p).request.count, "%");
        for (const DimensionRow& row : p.request.rows)
            fits =
                fits && !holdsany(row.type, "%!*") && !holdsany(row.parameter, "%!*") && !holdsany(row.repeat, "%!*");
        if (p.request.rows.empty()) {
            const auto made = newconfigtext(Parameters(p));
            FUZZ_CHECK(std::holds_alternative<Message>(made) && std::get<Message>(made).text == text::wszero,
                       "newconfigtext of no rows");
            break;
        }
        checkwrite<DimParameters>(p, fits, [](std::string_view t) {
            auto read = readdimconfig(t);
            FUZZ_CHECK(std::holds_alternative<DimParameters>(read), "a new multi-dimension text reads as a message");
            return std::get<DimParameters>(read);
        });
        break;
    }
    }
    return 0;
}
