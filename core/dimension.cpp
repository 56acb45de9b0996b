// SPDX-License-Identifier: GPL-3.0-or-later

#include "dimension.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "decimal.h"
#include "numbers.h"
#include "rangegrid.h"
#include "recordtext.h"
#include "texts.h"

namespace tavelko {

namespace {

// Piece i of a split text; a missing piece is empty.
std::string_view piece(const UserArray& pieces, std::size_t i)
{
    return i < pieces.size() ? std::string_view(pieces[i]) : std::string_view();
}

// No integer text of a whole grid and no 15-digit number text is longer.
constexpr std::uint64_t maxnumberbytes = RangeGrid::longestvalue;

// Grids of at most this many values, drawn at least as often as they have
// values, print each value once up front and copy it from then on.
constexpr std::uint64_t maxprinted = 1u << 16;

// A set shown in a message: whole up to this many characters, else its values
// that begin within them and the count of all, so that the box stays readable.
constexpr std::size_t shownsetcharacters = 200;

std::string shownset(std::string_view set, std::size_t values)
{
    std::size_t characters = 0;
    std::size_t afterblank = 0; // where the last value that began so far begins
    for (std::size_t i = 0; i < set.size(); ++i) {
        if ((static_cast<unsigned char>(set[i]) & 0xC0) == 0x80)
            continue; // inside a character
        if (characters++ == shownsetcharacters) {
            // A value cut in two would read as another value: it goes whole.
            const std::size_t end = set[i] == ' ' || afterblank == 0 ? i : afterblank;
            return std::string(set.substr(0, end)) + fill(text::setshortened, formatinteger(std::int64_t(values)));
        }
        if (set[i] == ' ')
            afterblank = i + 1;
    }
    return std::string(set);
}

// The capacity message of dimension k (from 1): the window's first line, where
// and what failed, the two figures, then the row's parameters.
Message capacityofrow(std::size_t k, const DimensionRow& row, std::string_view capacity, std::int32_t requested,
                      std::size_t setvalues = 0)
{
    std::string lines(text::capacityfirst);
    lines.append("\r").append(text::dimposition).append(formatinteger(std::int64_t(k))).append(text::dimunit);
    lines.append("\r").append(text::dimtype).append(row.type);
    lines.append("\r").append(text::capacitylabel).append(capacity);
    lines.append("\r").append(text::requestedlabel).append(formatinteger(requested));
    lines += '\r';
    if (row.type == text::rangetype) {
        const RangeParameter p = splitrangeparameter(row.parameter);
        lines.append(text::dimrangemin).append(p.minimum);
        lines.append(text::dimrangemax).append(p.maximum);
        lines.append(text::dimrangeprecision).append(p.precision);
    } else {
        lines.append(text::dimset).append(shownset(row.parameter, setvalues));
    }
    return generationerror(lines);
}

// The texts of a dimension's values printed once, one after another, with
// spare bytes behind them so that a short text is copied in one fixed-size move.
class PrintedValues {
public:
    static constexpr std::size_t move = 16;

    void add(std::string_view value)
    {
        text_ += value;
        ends_.push_back(text_.size());
    }
    void close() { text_.append(move, '\0'); }

    bool empty() const { return ends_.empty(); }
    std::size_t size() const { return ends_.size(); }
    std::string_view operator[](std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(text_.data() + begin, ends_[i] - begin);
    }

    // Copies text i to p, which has room for `move` bytes more, and returns its end.
    char* write(char* p, std::size_t i) const
    {
        const std::string_view value = (*this)[i];
        std::memcpy(p, value.data(), value.size() <= move ? move : value.size());
        return p + value.size();
    }

private:
    std::string text_;
    std::vector<std::size_t> ends_;
};

// One dimension ready to draw: how many indices a draw chooses among, and the
// text each index stands for.
struct Dimension {
    bool norepeat = false;
    std::uint64_t n = 0;
    std::optional<RangeGrid> grid;
    // A value set without repeats: the distinct value each usable piece names.
    std::vector<std::uint32_t> valueof;
    std::uint32_t distinct = 0;
    // A value set, and a grid small beside the count: every value text.
    PrintedValues printed;
    std::uint64_t shortest = 0; // bytes of the shortest value text
    std::uint64_t longest = 0;  // bytes of the longest value text, or more
    std::uint64_t typical = 0;  // bytes of a value text, for reserving the batch

    // Copies the text of an index to p, which has room for PrintedValues::move
    // bytes more, and returns its end; scratch is reused for grids printed as drawn.
    char* write(char* p, std::uint32_t index, std::string& scratch) const
    {
        if (!printed.empty())
            return printed.write(p, index);
        scratch.clear();
        grid->append(scratch, index);
        std::memcpy(p, scratch.data(), scratch.size());
        return p + scratch.size();
    }

    // Sizes taken from the printed texts.
    void measure()
    {
        std::uint64_t total = 0;
        shortest = UINT64_MAX;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            shortest = std::min<std::uint64_t>(shortest, printed[i].size());
            longest = std::max<std::uint64_t>(longest, printed[i].size());
            total += printed[i].size();
        }
        typical = total / printed.size();
    }
};

using Prepared = std::variant<Dimension, Message>;

// The indices drawn for one dimension, held until the tuples are written, each
// in as few bytes as the dimension's number of values needs.
class HeldIndices {
public:
    HeldIndices(std::uint64_t n, std::uint32_t count)
    {
        if (n <= 0x100)
            narrow_ = std::make_unique_for_overwrite<std::uint8_t[]>(count);
        else if (n <= 0x10000)
            middle_ = std::make_unique_for_overwrite<std::uint16_t[]>(count);
        else
            wide_ = std::make_unique_for_overwrite<std::uint32_t[]>(count);
    }

    void set(std::uint32_t j, std::uint32_t index)
    {
        if (narrow_)
            narrow_[j] = static_cast<std::uint8_t>(index);
        else if (middle_)
            middle_[j] = static_cast<std::uint16_t>(index);
        else
            wide_[j] = index;
    }

    std::uint32_t operator[](std::uint32_t j) const { return narrow_ ? narrow_[j] : middle_ ? middle_[j] : wide_[j]; }

private:
    std::unique_ptr<std::uint8_t[]> narrow_;
    std::unique_ptr<std::uint16_t[]> middle_;
    std::unique_ptr<std::uint32_t[]> wide_;
};

Prepared preparerange(std::size_t k, const DimensionRow& row, std::int32_t c, bool norepeat)
{
    const RangeParameter p = splitrangeparameter(row.parameter);
    const Decimal dm = Decimal::parse(p.minimum), dM = Decimal::parse(p.maximum), dp = Decimal::parse(p.precision);
    if (norepeat) {
        const mpz_class capacity = gridcount(dm, dM, dp);
        if (capacity < c)
            return capacityofrow(k, row, capacity.get_str(), c);
    }
    Dimension dim;
    dim.norepeat = norepeat;
    const RangeGrid& grid = dim.grid.emplace(p.minimum, p.maximum, p.precision);
    if (norepeat) {
        if (!printsdistinct(grid, dm, dM, dp))
            return generationerror(text::indistinct);
        if (grid.count() < std::uint64_t(c))
            return capacityofrow(k, row, formatinteger(std::int64_t(grid.count())), c);
    }
    dim.n = grid.count();
    if (dim.n <= maxprinted && dim.n <= std::uint64_t(c)) {
        std::string value;
        for (std::uint32_t i = 0; i < dim.n; ++i) {
            value.clear();
            grid.append(value, i);
            dim.printed.add(value);
        }
        dim.printed.close();
        dim.measure();
    } else {
        std::string sample; // the two ends of the grid
        grid.append(sample, 0);
        grid.append(sample, dim.n - 1);
        dim.shortest = 1;
        dim.longest = maxnumberbytes;
        dim.typical = sample.size() / 2;
    }
    return dim;
}

Prepared prepareset(std::size_t k, const DimensionRow& row, std::int32_t c, bool norepeat)
{
    Dimension dim;
    dim.norepeat = norepeat;
    const UserArray pieces = splitbychar(row.parameter, ' ');
    dim.n = piececount(pieces);
    // Slot 0, empty, stands for every draw when no piece is usable.
    for (std::size_t i = 0; i < std::max<std::size_t>(dim.n, 1); ++i)
        dim.printed.add(pieces[i]);
    dim.printed.close();
    dim.measure();
    if (norepeat) {
        // Each occurrence names its value; a value written twice is drawn twice as often.
        std::unordered_map<std::string_view, std::uint32_t> ids;
        dim.valueof.resize(dim.n);
        for (std::size_t i = 0; i < dim.n; ++i)
            dim.valueof[i] = ids.try_emplace(pieces[i], static_cast<std::uint32_t>(ids.size())).first->second;
        dim.distinct = static_cast<std::uint32_t>(ids.size());
        if (dim.distinct < std::uint32_t(c))
            return capacityofrow(k, row, formatinteger(dim.distinct), c, dim.n);
    }
    return dim;
}

// Draws c indices of a dimension in drawing order, one reseed and one randomint
// each as the range and enumeration windows draw them, handing each to take;
// false from take ends the draw.
template <typename Take>
bool drawvalues(const Dimension& dim, RandomSource& source, std::uint32_t c, Take take)
{
    if (!dim.norepeat) {
        for (std::uint32_t j = 0; j < c; ++j)
            if (!take(source.pickindex(dim.n)))
                return false;
        return true;
    }
    if (dim.grid) {
        bool whole = true;
        drawdistinct(source, dim.n, c,
                     [&](std::uint64_t index) { return whole = take(static_cast<std::uint32_t>(index)); });
        return whole;
    }
    // A repeated value is drawn again, as in the enumeration window.
    std::vector<bool> seen(dim.distinct);
    for (std::uint32_t got = 0; got < c;) {
        const std::uint32_t i = source.pickindex(dim.n);
        if (seen[dim.valueof[i]])
            continue;
        seen[dim.valueof[i]] = true;
        ++got;
        if (!take(i))
            return false;
    }
    return true;
}

} // namespace

std::optional<Message> checkdimensioncount(std::int64_t count)
{
    if (count < 1)
        return warning(text::wszero);
    if (count > maxdimensions)
        return warning(text::wstoomany);
    return std::nullopt;
}

std::variant<std::int32_t, Message> readdimensioncount(std::string_view field)
{
    if (isempty(field, text::wsplaceholder))
        return warning(text::wsempty);
    if (iszerodigits(field))
        return warning(text::wszero);
    const std::int32_t count = parseinteger(field);
    if (auto message = checkdimensioncount(count))
        return std::move(*message);
    return count;
}

RangeParameter splitrangeparameter(std::string_view parameter)
{
    const UserArray pieces = splitbychar(parameter, ';');
    return {std::string(piece(pieces, 0)), std::string(piece(pieces, 1)), std::string(piece(pieces, 2))};
}

std::string joinrangeparameter(const RangeParameter& parameter)
{
    return parameter.minimum + ';' + parameter.maximum + ';' + parameter.precision;
}

std::optional<Message> checkrangeparameters(std::string_view minimum, std::string_view maximum,
                                            std::string_view precision)
{
    if (isempty(minimum, text::minplaceholder))
        return warning(text::minempty);
    if (isempty(maximum, text::maxplaceholder))
        return warning(text::maxempty);
    if (isempty(precision, text::precisionplaceholder))
        return warning(text::precisionempty);
    if (parsenumber(minimum) > parsenumber(maximum))
        return warning(text::mingreater);
    if (const auto refusal = precisionrefusal(parsenumber(precision)))
        return warning(*refusal);
    const Decimal dp = Decimal::parse(precision);
    if (!ismultiple(Decimal::parse(minimum), dp) || !ismultiple(Decimal::parse(maximum), dp))
        return warning(text::notmultiple);
    return std::nullopt;
}

Outcome generatedim(const DimRequest& request, RandomSource& source)
{
    BatchOutput out;
    if (auto message = generatedim(request, source, out))
        return std::move(*message);
    return std::move(out.text());
}

std::optional<Message> generatedim(const DimRequest& request, RandomSource& source, BatchOutput& out)
{
    if (isempty(request.count, text::countplaceholder))
        return warning(text::dimcountempty);
    if (iszerodigits(request.count))
        return warning(text::dimcountzero);
    const std::size_t d = request.rows.size();
    if (auto message = checkdimensioncount(static_cast<std::int64_t>(d)))
        return message;
    // One walk over the rows; in each, the type before the parameters.
    for (const DimensionRow& row : request.rows) {
        if (row.type != text::rangetype && row.type != text::enumtype)
            return warning(text::typeempty);
        if (row.parameter.empty())
            return warning(text::parameterempty);
        if (row.type == text::enumtype && row.parameter.find_first_of("\r\n") != std::string::npos)
            return warning(text::setlinebreak);
    }
    // A range text may come from a configuration or the command line without
    // having passed the range-type dialog: its checks, row by row.
    for (const DimensionRow& row : request.rows) {
        if (row.type != text::rangetype)
            continue;
        const RangeParameter p = splitrangeparameter(row.parameter);
        if (auto message = checkrangeparameters(p.minimum, p.maximum, p.precision))
            return message;
    }

    const std::int32_t c = parseinteger(request.count);
    if (c <= 0)
        return std::nullopt;
    const auto count = static_cast<std::uint32_t>(c);

    // Every dimension's capacity and grid in row order, before anything is drawn.
    std::vector<Dimension> dims;
    dims.reserve(d);
    for (std::size_t k = 0; k < d; ++k) {
        const DimensionRow& row = request.rows[k];
        const bool norepeat = row.repeat == text::notallowed;
        Prepared prepared =
            row.type == text::rangetype ? preparerange(k + 1, row, c, norepeat) : prepareset(k + 1, row, c, norepeat);
        if (auto* message = std::get_if<Message>(&prepared))
            return std::move(*message);
        dims.push_back(std::move(std::get<Dimension>(prepared)));
    }

    // A tuple is at least "(", its values, d − 1 commas, ")" and the separator.
    std::uint64_t shortest = d + 1 + valueseparator.size(), typical = shortest;
    for (const Dimension& dim : dims) {
        shortest += dim.shortest;
        typical += dim.typical;
    }
    if (!out.streaming() && shortest > maxbatchbytes / count)
        return generationerror(text::batchtoolarge);
    if (std::uint64_t(count) * (d - 1) > maxheldvalues)
        return generationerror(text::dimheldtoomany);
    out.reserve(std::uint64_t(count) * typical);

    // Dimensions 1 .. d − 1 are drawn first and held.
    std::vector<HeldIndices> held;
    held.reserve(d - 1);
    for (std::size_t k = 0; k + 1 < d; ++k) {
        HeldIndices& values = held.emplace_back(dims[k].n, count);
        std::uint32_t next = 0;
        drawvalues(dims[k], source, count, [&](std::uint32_t index) {
            values.set(next++, index);
            return true;
        });
    }
    // The last dimension is drawn as the tuples are written.
    std::uint64_t longesttuple = d + 1 + valueseparator.size();
    for (const Dimension& dim : dims)
        longesttuple += dim.longest;
    BatchBlock block(out, longesttuple + PrintedValues::move);
    std::string scratch;
    const Dimension& last = dims.back();
    std::uint32_t j = 0;
    bool whole = drawvalues(last, source, count, [&](std::uint32_t index) {
        char* p = block.cursor();
        *p++ = '(';
        for (std::size_t k = 0; k + 1 < d; ++k) {
            p = dims[k].write(p, held[k][j], scratch);
            *p++ = ',';
        }
        p = last.write(p, index, scratch);
        *p++ = ')';
        ++j;
        return block.advance(std::copy(valueseparator.begin(), valueseparator.end(), p));
    });
    whole = whole && block.flush();
    if (!whole || !out.finish())
        return out.interruption();
    return std::nullopt;
}

} // namespace tavelko
