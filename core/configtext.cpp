// SPDX-License-Identifier: GPL-3.0-or-later

#include "configtext.h"

#include <cstdint>
#include <type_traits>
#include <vector>

#include "numbers.h"
#include "texts.h"

namespace tavelko {

namespace {

// Writes the parameters of a mode window as bracketed groups and cuts such a line back into
// parameters. The readers take groups, pieces and cells strictly in sequence, so their order of
// next() calls has to match the order in which the writers append. Values go in unescaped;
// newconfigtext therefore reads its own result back and compares it with the normalised
// parameters, which exposes a separator that shifted a field. The separators serve both
// directions, so changing one makes lines written earlier read differently.
constexpr char groupseparator = '%';
constexpr char pieceseparator = ';';
constexpr char entryseparator = '!';
constexpr char cellseparator = '*';

// The pieces of a text cut at a separator, one after another, as splitbychar gives
// them; past the last piece, empty texts. Nothing is copied or collected, so a text
// of a million separators costs only the pieces that are asked for.
class Pieces {
public:
    Pieces(std::string_view text, char separator) : text_(text), separator_(separator) {}

    std::string_view next()
    {
        // The flag, not the position, marks the end: "a;" gives "a", then a genuine empty last
        // piece with at_ equal to the size, which substr accepts, and only then the filler texts.
        if (done_)
            return {};
        const std::size_t end = text_.find(separator_, at_);
        if (end == std::string_view::npos) {
            done_ = true;
            return text_.substr(at_);
        }
        const std::string_view piece = text_.substr(at_, end - at_);
        at_ = end + 1;
        return piece;
    }

private:
    // Only a view: the characters must outlive this object and the pieces it hands out.
    std::string_view text_;
    char separator_;
    std::size_t at_ = 0;
    bool done_ = false;
};

// The text without its first and last character, whatever they are.
std::string_view inner(std::string_view text)
{
    // The size test comes first because size() - 2 would wrap for shorter texts, and substr(1)
    // throws on an empty one.
    return text.size() <= 2 ? std::string_view() : text.substr(1, text.size() - 2);
}

bool holds(std::string_view group, std::string_view word)
{
    return group.find(word) != std::string_view::npos;
}

// A field showing its placeholder holds nothing.
std::string field(std::string_view text, std::string_view placeholder)
{
    return text == placeholder ? std::string() : std::string(text);
}

std::string group(std::string_view content)
{
    std::string out;
    out.reserve(content.size() + 2);
    out.append("(").append(content).append(")");
    return out;
}

std::string flags(bool repeat, bool linemode)
{
    std::string out(repeat ? text::repeatflag : std::string_view());
    // Written even when both flags are off, so that group reads "(;)".
    out += pieceseparator;
    if (linemode)
        out += text::newlineflag;
    return out;
}

// The parameters as applying them leaves the window: placeholders read back as empty
// fields, the dimension count field as the number of rows.
RangeParameters normalised(RangeParameters p)
{
    RangeRequest& r = p.request;
    r.minimum = field(r.minimum, text::minplaceholder);
    r.maximum = field(r.maximum, text::maxplaceholder);
    r.precision = field(r.precision, text::precisionplaceholder);
    r.count = field(r.count, text::countplaceholder);
    return p;
}

EnumParameters normalised(EnumParameters p)
{
    p.request.set = field(p.request.set, text::itemplaceholder);
    p.request.count = field(p.request.count, text::countplaceholder);
    return p;
}

DimParameters normalised(DimParameters p)
{
    // The writer stores the row count whatever this field shows, so a field showing "3" over two
    // rows must become "2" or the comparison would fail.
    p.dimensions = formatinteger(static_cast<std::int64_t>(p.request.rows.size()));
    p.request.count = field(p.request.count, text::countplaceholder);
    return p;
}

} // namespace

std::string configtext(const RangeParameters& parameters)
{
    const RangeRequest& r = parameters.request;
    // Minimum 0, maximum 10, precision 0.5, count 3 and both flags off give "(0;10;0.5)%(3)%(;)".
    std::string out =
        group(field(r.minimum, text::minplaceholder) + pieceseparator + field(r.maximum, text::maxplaceholder)
              + pieceseparator + field(r.precision, text::precisionplaceholder));
    out.append(1, groupseparator).append(group(field(r.count, text::countplaceholder)));
    out.append(1, groupseparator).append(group(flags(r.repeat, parameters.linemode)));
    return out;
}

std::string configtext(const EnumParameters& parameters)
{
    const EnumRequest& r = parameters.request;
    std::string out = group(field(r.set, text::itemplaceholder));
    out.append(1, groupseparator).append(group(field(r.count, text::countplaceholder)));
    out.append(1, groupseparator).append(group(flags(r.repeat, parameters.linemode)));
    return out;
}

std::string configtext(const DimParameters& parameters)
{
    const std::vector<DimensionRow>& rows = parameters.request.rows;
    std::string out = group(formatinteger(static_cast<std::int64_t>(rows.size())));
    out.append(1, groupseparator).append("(");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            out += entryseparator;
        out.append("<").append(formatinteger(static_cast<std::int64_t>(i + 1)));
        out.append(1, cellseparator).append(rows[i].type);
        // The braces are what inner() strips on reading. A ";" inside the parameter does no harm
        // here, since the dimension reader never cuts at it.
        out.append(1, cellseparator).append("{").append(rows[i].parameter).append("}");
        out.append(1, cellseparator).append(rows[i].repeat).append(">");
    }
    out.append(")");
    out.append(1, groupseparator).append(group(field(parameters.request.count, text::countplaceholder)));
    out.append(1, groupseparator).append(group(parameters.linemode ? text::newlineflag : std::string_view()));
    return out;
}

std::string configtext(const Parameters& parameters)
{
    // Each alternative matches its own overload exactly, which is preferred to converting it back
    // to the variant, so this does not call itself.
    return std::visit([](const auto& p) { return configtext(p); }, parameters);
}

std::variant<std::string, Message> newconfigtext(const Parameters& parameters)
{
    // Checked before the text is built: readdimconfig would refuse such a count too, and the user
    // would then get the separator warning instead of the dimension count message.
    if (const auto* dim = std::get_if<DimParameters>(&parameters))
        if (auto message = checkdimensioncount(static_cast<std::int64_t>(dim->request.rows.size())))
            return std::move(*message);
    std::string text = configtext(parameters);
    const bool same = std::visit(
        [&text](const auto& p) {
            using P = std::decay_t<decltype(p)>;
            // A minimum of "1;2" reads back as minimum "1" and maximum "2", and a set "ab%c" as
            // "a", so both differ from what was written and are refused.
            if constexpr (std::is_same_v<P, RangeParameters>)
                return readrangeconfig(text) == normalised(p);
            else if constexpr (std::is_same_v<P, EnumParameters>)
                return readenumconfig(text) == normalised(p);
            else {
                const auto read = readdimconfig(text);
                const auto* back = std::get_if<DimParameters>(&read);
                // A message instead of parameters leaves back null and counts as a difference.
                return back && *back == normalised(p);
            }
        },
        parameters);
    if (!same)
        return warning(text::configseparators);
    return text;
}

RangeParameters readrangeconfig(std::string_view text)
{
    Pieces groups(text, groupseparator);
    Pieces first(inner(groups.next()), pieceseparator);
    RangeParameters p;
    RangeRequest& r = p.request;
    r.minimum = first.next();
    r.maximum = first.next();
    r.precision = first.next();
    // The two walks are independent: in "(1;9;1;7)%(4)" the surplus "7" stays in the first group
    // and the count is still "4".
    r.count = inner(groups.next());
    const std::string_view flags = groups.next();
    r.repeat = holds(flags, text::repeatflag);
    p.linemode = holds(flags, text::newlineflag);
    return p;
}

EnumParameters readenumconfig(std::string_view text)
{
    Pieces groups(text, groupseparator);
    EnumParameters p;
    // Taken whole, not cut at ";", so a set may contain that character.
    p.request.set = inner(groups.next());
    p.request.count = inner(groups.next());
    const std::string_view flags = groups.next();
    p.request.repeat = holds(flags, text::repeatflag);
    p.linemode = holds(flags, text::newlineflag);
    return p;
}

std::variant<DimParameters, Message> readdimconfig(std::string_view text)
{
    Pieces groups(text, groupseparator);
    const std::int32_t k = parseinteger(inner(groups.next()));
    // Has to precede the resize, where a negative count would turn into a huge size and a large
    // one would allocate that many rows.
    if (auto message = checkdimensioncount(k))
        return std::move(*message);

    DimParameters p;
    p.dimensions = formatinteger(k);
    std::vector<DimensionRow>& rows = p.request.rows;
    rows.resize(static_cast<std::size_t>(k));
    Pieces entries(inner(groups.next()), entryseparator);
    // The count drives the loop, not the entries found: with a count of 3 and two entries, the
    // third row gets empty fields.
    for (DimensionRow& row : rows) {
        // "<2*T*{0;9;1}*R>" yields the cells "2", "T", "{0;9;1}" and "R"; the first must be
        // consumed even though it is unused, or the others would move up by one.
        Pieces cells(inner(entries.next()), cellseparator);
        (void)cells.next(); // 维数
        row.type = cells.next();
        row.parameter = inner(cells.next());
        row.repeat = cells.next();
    }
    p.request.count = inner(groups.next());
    p.linemode = holds(groups.next(), text::newlineflag);
    return p;
}

Applying readconfig(std::string_view modename, std::string_view text)
{
    // An unknown name returns before the text is looked at, so even a malformed text does not
    // throw then.
    const std::optional<Mode> mode = modeofname(modename);
    if (!mode)
        return std::monostate();
    switch (*mode) {
    case Mode::Range: return readrangeconfig(text);
    case Mode::Enumeration: return readenumconfig(text);
    // Handled below, because its result may be a message and has to be unpacked into the wider
    // variant.
    case Mode::Dimension: break;
    }
    auto read = readdimconfig(text);
    if (auto* message = std::get_if<Message>(&read))
        return std::move(*message);
    return std::move(std::get<DimParameters>(read));
}

} // namespace tavelko
