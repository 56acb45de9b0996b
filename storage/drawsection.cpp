// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawsection.h"

#include <charconv>
#include <unordered_map>

#include "errors.h"
#include "filebytes.h"
#include "gbk.h"
#include "inifile.h"
#include "message.h"
#include "texts.h"

namespace tavelko::storage {

namespace {

// Turns a draw record into one INI section and back, so that a saved draw can be verified later.
// On the way out, savedrawfile hands writedrawsection to the file writer, and free text passes
// through quotevalue. On the way in, verifydrawfile reads the text, readdrawsection indexes the
// section with Fields, recordof rebuilds the record, and verifydraw judges it. Lists are stored as
// a count plus entries numbered from 1, so writer and reader must agree on names, counts and
// quoting. The first missing or malformed entry ends the reading with a message instead of a
// record.
constexpr std::string_view poollist = "list";
constexpr std::string_view poolrange = "range";

// Builds the entry names for both writing and reading: numbered("per", 2) is "per.2".
std::string numbered(std::string_view name, std::size_t i)
{
    return std::string(name) + '.' + std::to_string(i);
}

// Decimal digits only, without sign or blanks.
template <typename Integer>
std::optional<Integer> integerof(std::string_view text)
{
    Integer value{};
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    // The empty test comes first because text[0] may not be read otherwise. A number out of
    // Integer's range sets error, and trailing characters leave next short of end, so "12a" is
    // refused rather than read as 12.
    if (text.empty() || error != std::errc{} || next != end || text[0] == '+')
        return std::nullopt;
    return value;
}

// The quoted values of a result entry, one blank between; nothing if malformed.
std::optional<std::vector<std::string>> unquotelist(std::string_view text)
{
    std::vector<std::string> values;
    std::size_t at = 0;
    // Empty text skips the loop and gives an empty list, which is how a round without values reads
    // back.
    while (at < text.size()) {
        if (!values.empty()) {
            if (text[at] != ' ')
                return std::nullopt;
            ++at;
        }
        // A trailing blank is malformed too: the separator is consumed, and then no opening quote
        // follows.
        if (at >= text.size() || text[at] != '"')
            return std::nullopt;
        std::size_t end = at + 1;
        // A backslash takes the next character with it, so an escaped quote does not end the
        // value. In "a" "b\"c" the second value opens at 4, the scan goes 5, 6, 8, 9 and closes at
        // 9. A backslash at the very end carries the scan past the text, which the next test
        // catches.
        while (end < text.size() && text[end] != '"')
            end += text[end] == '\\' ? 2 : 1;
        if (end >= text.size())
            return std::nullopt;
        auto value = unquotevalue(text.substr(at, end + 1 - at));
        if (!value)
            return std::nullopt;
        values.push_back(std::move(*value));
        at = end + 1;
    }
    return values;
}

// The entries of the section, by lower-case name; the first of a name counts.
class Fields {
public:
    // Values are kept as views, not copies, so the text behind them must outlive this object.
    explicit Fields(std::string_view text)
    {
        IniFile::scan(text, drawsectionname, [this](std::string_view name, std::string_view value) {
            std::string key(trim(name));
            for (char& c : key)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
            // try_emplace leaves an existing key alone, which is what makes the first of several
            // equal names count.
            entries_.try_emplace(std::move(key), value);
        });
    }

    bool empty() const { return entries_.empty(); }
    bool has(const std::string& name) const { return entries_.contains(name); }

    // The value, or the text that says it is missing.
    std::string_view get(const std::string& name) const
    {
        const auto found = entries_.find(name);
        if (found == entries_.end())
            throw Missing{fill(text::drawfieldmissing, name)};
        return found->second;
    }

    // Passes a parse result through, or throws with the name of the entry that did not parse.
    template <typename T>
    T parsed(const std::string& name, const std::optional<T>& value) const
    {
        if (!value)
            throw Missing{fill(text::drawfieldmalformed, name)};
        return *value;
    }

    // Carries the finished message for a missing or a malformed entry up to readdrawsection, which
    // returns it as its result.
    struct Missing {
        std::string text;
    };

private:
    std::unordered_map<std::string, std::string_view> entries_;
};

DrawRecord recordof(const Fields& fields)
{
    DrawRecord record;
    record.format = std::string(fields.get("format"));
    // Checked before the other entries, so a record of another format is reported as such and not
    // as one with missing fields.
    if (record.format != drawformat)
        throw Fields::Missing{fill(text::drawformatunknown, record.format, drawformat)};
    record.program = std::string(fields.get("program"));
    record.seed = fields.parsed("seed", parsehex32(fields.get("seed")));
    record.commitment = fields.parsed("commitment", parsehex32(fields.get("commitment")));
    const std::string_view pool = fields.get("pool");
    if (pool == poollist) {
        const auto count = fields.parsed("values", integerof<std::size_t>(fields.get("values")));
        std::vector<std::string> values;
        // The count decides what is read: with values = 3, value.1 to value.3 must exist and a
        // value.4 is ignored. A count that is too large stops at the first absent entry, because
        // get throws.
        for (std::size_t i = 1; i <= count; ++i) {
            const std::string name = numbered("value", i);
            values.push_back(fields.parsed(name, unquotevalue(fields.get(name))));
        }
        record.pool = DrawPool::list(std::move(values));
    } else if (pool == poolrange) {
        const std::string minimum = fields.parsed("minimum", unquotevalue(fields.get("minimum")));
        const std::string maximum = fields.parsed("maximum", unquotevalue(fields.get("maximum")));
        const std::string precision = fields.parsed("precision", unquotevalue(fields.get("precision")));
        // Stays empty both when grid returns its other alternative and when a bound is no number,
        // so either case is reported as a malformed pool.
        std::optional<DrawPool> grid;
        try {
            if (auto made = DrawPool::grid(minimum, maximum, precision); std::holds_alternative<DrawPool>(made))
                grid = std::get<DrawPool>(std::move(made));
        } catch (const ConversionError&) {
        }
        record.pool = fields.parsed("pool", grid);
    } else {
        throw Fields::Missing{fill(text::drawfieldmalformed, "pool")};
    }
    if (fields.has("roster"))
        record.roster = fields.parsed("roster", parsehex32(fields.get("roster")));
    const auto rounds = fields.parsed("rounds", integerof<std::size_t>(fields.get("rounds")));
    for (std::size_t i = 1; i <= rounds; ++i) {
        RecordedRound round;
        const std::string per = numbered("per", i), reset = numbered("reset", i), result = numbered("result", i);
        round.per = fields.parsed(per, integerof<std::int64_t>(fields.get(per)));
        // Only "1" is accepted. The writer leaves the entry out when there was no reset, so "0" is
        // malformed, not false.
        if (fields.has(reset))
            round.afterreset = fields.parsed(reset, fields.get(reset) == "1" ? std::optional(true) : std::nullopt);
        round.values = fields.parsed(result, unquotelist(fields.get(result)));
        record.rounds.push_back(std::move(round));
    }
    return record;
}

} // namespace

std::string quotevalue(std::string_view value)
{
    constexpr std::string_view hex = "0123456789abcdef";
    std::string quoted = "\"";
    for (const char c : value) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; as unsigned they are copied unchanged.
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            quoted += '\\';
            quoted += c;
        } else if (b < 0x20 || b == 0x7F) {
            // Control bytes become two lower-case hex digits, so a line feed (0x0A) is written as
            // \x0a and cannot break the INI line.
            quoted += "\\x";
            quoted += hex[b >> 4];
            quoted += hex[b & 15];
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

std::optional<std::string> unquotevalue(std::string_view quoted)
{
    // A lone quote is both front and back, hence the length test.
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
        return std::nullopt;
    const std::string_view inner = quoted.substr(1, quoted.size() - 2);
    std::string value;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        if (c == '"')
            return std::nullopt;
        if (c != '\\') {
            value += c;
            continue;
        }
        // A backslash right before the closing quote has nothing to escape, so the value is
        // malformed.
        if (++i >= inner.size())
            return std::nullopt;
        if (inner[i] == '\\' || inner[i] == '"') {
            value += inner[i];
        } else if (inner[i] == 'x' && i + 2 < inner.size()) {
            unsigned byte = 0;
            const auto [next, error] = std::from_chars(inner.data() + i + 1, inner.data() + i + 3, byte, 16);
            // Both digits must be hex, and the byte must be one quotevalue escapes: \x09 is a tab,
            // while \x41 is refused because the writer puts that letter out plainly.
            if (error != std::errc{} || next != inner.data() + i + 3 || (byte >= 0x20 && byte != 0x7F))
                return std::nullopt;
            value += static_cast<char>(byte);
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return value;
}

void writedrawsection(IniFile& ini, const DrawRecord& record)
{
    // Removed first so that numbered entries of a longer earlier draw, such as result.5, do not
    // stay behind a shorter one.
    ini.removesection(drawsectionname);
    const auto put = [&](const std::string& name, std::string_view value) { ini.write(drawsectionname, name, value); };
    put("format", record.format);
    put("program", record.program);
    put("seed", hextext(record.seed));
    put("commitment", hextext(record.commitment));
    if (record.pool.isgrid()) {
        put("pool", poolrange);
        put("minimum", quotevalue(record.pool.fields().minimum));
        put("maximum", quotevalue(record.pool.fields().maximum));
        put("precision", quotevalue(record.pool.fields().precision));
    } else {
        const std::vector<std::string>& values = record.pool.values();
        put("pool", poollist);
        put("values", std::to_string(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            put(numbered("value", i + 1), quotevalue(values[i]));
    }
    if (record.roster)
        put("roster", hextext(*record.roster));
    put("rounds", std::to_string(record.rounds.size()));
    for (std::size_t i = 0; i < record.rounds.size(); ++i) {
        const RecordedRound& round = record.rounds[i];
        put(numbered("per", i + 1), std::to_string(round.per));
        if (round.afterreset)
            put(numbered("reset", i + 1), "1");
        std::string result;
        for (const std::string& value : round.values) {
            // Testing result is enough to place the blanks, since even an empty value adds its two
            // quotes.
            if (!result.empty())
                result += ' ';
            result += quotevalue(value);
        }
        put(numbered("result", i + 1), result);
    }
}

std::variant<DrawRecord, std::string> readdrawsection(std::string_view text)
{
    const Fields fields(text);
    if (fields.empty())
        return fill(text::drawnosection, drawsectionname);
    try {
        // The record copies what it takes from the views, so it does not depend on text after the
        // return.
        return recordof(fields);
    } catch (const Fields::Missing& missing) {
        return missing.text;
    }
}

void savedrawfile(const std::string& path, std::string_view record, std::string_view owntag, const DrawRecord& draw,
                  TextEncoding encoding)
{
    saverandwith(
        path, record, owntag, [&draw](IniFile& ini) { writedrawsection(ini, draw); }, encoding);
}

Verification verifydrawfile(const std::string& path)
{
    std::string text;
    namingfile(path, FileAccess::Read, [&] { text = *readgbkfile(path, true); });
    auto section = readdrawsection(text);
    // A section that is absent or unreadable gives the verdict Incomplete with its message, and
    // verifydraw is not run.
    if (auto* missing = std::get_if<std::string>(&section))
        return {Verification::Verdict::Incomplete, 0, std::move(*missing)};
    return verifydraw(std::get<DrawRecord>(section));
}

} // namespace tavelko::storage
