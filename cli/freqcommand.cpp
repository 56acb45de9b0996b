// SPDX-License-Identifier: GPL-3.0-or-later

#include "freqcommand.h"

#include <charconv>
#include <cstdint>
#include <variant>

#include "dimension.h"
#include "drawuniverse.h"
#include "errors.h"
#include "fairness.h"
#include "rangegrid.h"
#include "recordexport.h"
#include "recordfile.h"
#include "recordopsmemory.h"
#include "texts.h"
#if TAVELKO_CLI_XLSX
#include "recordxlsx.h"
#else
#include "xlsxcompanion.h"
#endif

namespace tavelko::cli {

namespace {

// The record of --in, or standard input; nothing for a file that is no record file.
std::optional<std::string> recordof(const FreqCommand& command, const std::function<std::string()>& in)
{
    if (!command.infile)
        return in ? in() : std::string();
    auto read = storage::readrecordfile(*command.infile, {});
    if (!read)
        return std::nullopt;
    return std::move(read->text);
}

std::string tablelines(const FrequencyTable& table)
{
    std::string lines;
    // A row is its value, a count of at most 20 digits, a share of 6 characters
    // and three separators.
    std::size_t bytes = 0;
    for (const FrequencyRow& row : table.rows)
        bytes += row.value.size() + 29;
    reservelarge(lines, bytes);
    char count[24];
    for (const FrequencyRow& row : table.rows) {
        lines += row.value;
        lines += '\t';
        lines.append(count, std::to_chars(count, count + sizeof count, row.count).ptr);
        lines += '\t';
        lines += storage::formatshare(row.share);
        lines += '\n';
    }
    return lines;
}

// The universe of --range or --set (nothing without them), or the message with
// which the generator refuses their fields.
std::variant<std::optional<std::uint64_t>, Message> universeof(const FreqCommand& command)
{
    if (command.range) {
        const RangeParameter p = splitrangeparameter(*command.range);
        if (const auto universe = rangeuniverse(p.minimum, p.maximum, p.precision))
            return universe;
        // Why not, as the range generator says it: a check message, or the
        // conversion error of a text or of a grid too large.
        if (auto message = checkrangeparameters(p.minimum, p.maximum, p.precision))
            return std::move(*message);
        return RangeGrid(p.minimum, p.maximum, p.precision).count();
    }
    if (command.set) {
        if (const auto universe = setuniverse(*command.set))
            return universe;
        return warning(command.set->find_first_of("\r\n") != std::string::npos ? text::setlinebreak : text::setempty);
    }
    return std::nullopt;
}

} // namespace

std::optional<Message> printfrequencies(const FreqCommand& command, const std::function<bool(std::string_view)>& out,
                                        const std::function<std::string()>& in, std::string& note)
{
    auto universe = universeof(command);
    if (auto* message = std::get_if<Message>(&universe))
        return std::move(*message);
    const std::optional<std::string> record = recordof(command, in);
    if (!record)
        return warning(text::onlyreadrandtxt);
    const RecordFrequencies tables = frequencies(*record, command.order);
    std::string text;
    if (command.csv) {
        text = storage::frequencycsv(tables.values);
    } else {
        text = tablelines(tables.values);
        for (std::size_t k = 0; k < tables.positions.size(); ++k)
            text += "\n第" + std::to_string(k + 1) + "维\n" + tablelines(tables.positions[k]);
    }
    if (command.fair) {
        // A record the set can give is tested as the set draws: a value it names
        // twice expected twice as often. Other values count as more values.
        std::optional<Fairness> fair;
        if (command.set)
            fair = setfairness(tables.values, *command.set);
        if (!fair)
            fair = fairness(tables.values, std::get<std::optional<std::uint64_t>>(universe));
        const std::string sentence = fair->sentence + "\n";
        if (command.csv)
            note = sentence;
        else
            text += sentence;
    }
    out(text);
    return std::nullopt;
}

std::optional<Message> exportrecord(const FreqCommand& command)
{
    const std::optional<std::string> record = recordof(command, {});
    if (!record)
        return warning(text::onlyreadrandtxt);
#if TAVELKO_CLI_XLSX
    if (command.xlsx) {
        storage::exportxlsx(command.outfile, *record);
        return std::nullopt;
    }
#else
    if (command.xlsx) {
        exportthroughcompanion(command.outfile, *record);
        return std::nullopt;
    }
#endif
    storage::exportcsv(command.outfile, *record);
    return std::nullopt;
}

} // namespace tavelko::cli
