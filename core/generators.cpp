#include "generators.h"

#include <charconv>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "decimal.h"
#include "errors.h"
#include "numbers.h"
#include "random.h"
#include "recordtext.h"
#include "texts.h"

namespace tavelko {

namespace {

// A field counts as empty while it is empty or still shows its placeholder.
bool isempty(std::string_view field, std::string_view placeholder)
{
    return field.empty() || field == placeholder;
}

bool iscountempty(std::string_view count)
{
    return isempty(count, text::countplaceholder) || iszerodigits(count);
}

bool iswhole(double v) { return std::floor(v) == v; }

Message batchtoolarge() { return generationerror(text::batchtoolarge); }

// The grid minimum, minimum + precision, ... maximum, indexed from 0. Built the
// way one range draw reads its parameters, so it raises the same conversion errors.
class RangeGrid {
public:
    RangeGrid(double minimum, double maximum, double precision)
        : whole_(iswhole(minimum) && iswhole(maximum) && iswhole(precision))
    {
        if (whole_) {
            // Through the number text, so bounds beyond 32 bits fail as their text.
            low_ = parseinteger(formatnumber(minimum));
            const std::int64_t high = parseinteger(formatnumber(maximum));
            step_ = parseinteger(formatnumber(precision));
            count_ = static_cast<std::uint64_t>((high - low_) / step_ + 1);
        } else {
            h_ = 1 / precision;
            mh_ = minimum * h_;
            // Through the 15-digit text, so that rounding noise disappears.
            const std::int32_t n = parseinteger(formatnumber(maximum * h_ - mh_ + 1));
            count_ = static_cast<std::uint32_t>(n);
        }
    }

    bool whole() const { return whole_; }
    std::uint64_t count() const { return count_; }

    void append(std::string& out, std::uint64_t index) const
    {
        if (whole_) {
            char buf[24];
            const auto res = std::to_chars(
                buf, buf + sizeof buf, low_ + static_cast<std::int64_t>(index) * step_);
            out.append(buf, res.ptr);
        } else {
            out += formatnumber((mh_ + static_cast<double>(index)) / h_);
        }
    }

private:
    bool whole_;
    std::int64_t low_ = 0, step_ = 1;
    double h_ = 1, mh_ = 0;
    std::uint64_t count_ = 0;
};

// c distinct grid indices in random order, each draw one reseed and one
// randomint among the indices not drawn yet: the outcome of redrawing on every
// repeat, with one draw per value.
template <typename Emit>
void drawdistinct(std::uint64_t n, std::uint32_t c, Emit emit)
{
    RandomSource& source = randomsource();
    if (n <= std::max<std::uint64_t>(2ull * c, 1u << 20)) {
        std::vector<std::uint32_t> order(n);
        for (std::uint64_t i = 0; i < n; ++i) order[i] = static_cast<std::uint32_t>(i);
        for (std::uint32_t k = 0; k < c; ++k) {
            const std::uint64_t j = k + source.pickindex(n - k);
            std::swap(order[k], order[j]);
            if (!emit(order[k])) return;
        }
        return;
    }
    // Few values from a large grid: redraw on a repeat, which is rare here.
    std::unordered_set<std::uint64_t> drawn;
    drawn.reserve(c);
    while (drawn.size() < c) {
        const std::uint64_t r = source.pickindex(n);
        if (drawn.insert(r).second && !emit(r)) return;
    }
}

} // namespace

Message capacitymessage(std::string_view capacity, std::int64_t requested)
{
    std::string text(text::capacityfirst);
    text += '\r';
    text += text::capacitylabel;
    text += capacity;
    text += '\r';
    text += text::requestedlabel;
    text += formatinteger(requested);
    return generationerror(text);
}

std::string drawrange(double minimum, double maximum, double precision)
{
    RandomSource& source = randomsource();
    source.reseed();
    const RangeGrid grid(minimum, maximum, precision);
    std::string value;
    grid.append(value, source.randomint(grid.count()));
    return value;
}

BatchOutput::BatchOutput(Consumer consumer) : consumer_(std::move(consumer)), chunk_(64u << 10)
{
    text_.reserve(chunk_ + 256);
}

void BatchOutput::reserve(std::uint64_t bytes)
{
    if (!streaming()) text_.reserve(std::min<std::uint64_t>(bytes, maxbatchbytes + 64));
}

bool BatchOutput::spill()
{
    if (!streaming()) return text_.size() <= maxbatchbytes;
    consumer_(text_);
    text_.clear();
    return true;
}

void BatchOutput::finish()
{
    if (streaming() && !text_.empty()) spill();
}

namespace {

// The message of a press, or the batch it collected.
Outcome outcome(std::optional<Message> message, BatchOutput& out)
{
    if (message) return std::move(*message);
    return std::move(out.text());
}

} // namespace

Outcome generaterange(const RangeRequest& request)
{
    BatchOutput out;
    return outcome(generaterange(request, out), out);
}

Outcome generateenum(const EnumRequest& request)
{
    BatchOutput out;
    return outcome(generateenum(request, out), out);
}

std::optional<Message> generaterange(const RangeRequest& request, BatchOutput& out)
{
    if (isempty(request.minimum, text::minplaceholder)) return warning(text::minempty);
    if (isempty(request.maximum, text::maxplaceholder)) return warning(text::maxempty);
    if (isempty(request.precision, text::precisionplaceholder))
        return warning(text::precisionempty);
    const double m = parsenumber(request.minimum);
    const double M = parsenumber(request.maximum);
    if (m > M) return warning(text::mingreater);
    const double p = parsenumber(request.precision);
    if (!iswhole(p) && p > 1) return warning(text::precisionfraction);
    if (p == 0) return warning(text::precisionzero);
    if (p < 0) return warning(text::precisionnegative);
    if (iscountempty(request.count)) return warning(text::countempty);
    const Decimal dm = Decimal::parse(request.minimum);
    const Decimal dM = Decimal::parse(request.maximum);
    const Decimal dp = Decimal::parse(request.precision);
    if (!ismultiple(dm, dp) || !ismultiple(dM, dp)) return warning(text::notmultiple);

    const std::int32_t c = parseinteger(request.count);
    if (c <= 0) return std::nullopt;
    const auto count = static_cast<std::uint32_t>(c);

    if (!request.repeat) {
        const mpz_class capacity = gridcount(dm, dM, dp);
        if (capacity < c) return capacitymessage(capacity.get_str(), c);
    }
    const RangeGrid grid(m, M, p);
    // Every value text is at least one character, followed by the separator.
    if (!out.streaming() && std::uint64_t(count) * 3 > maxbatchbytes) return batchtoolarge();
    out.reserve(std::uint64_t(count) * 10);

    const auto emit = [&](std::uint64_t index) {
        grid.append(out.buffer(), index);
        return out.endvalue();
    };
    bool whole = true;
    if (request.repeat) {
        RandomSource& source = randomsource();
        for (std::uint32_t k = 0; k < count && whole; ++k) whole = emit(source.pickindex(grid.count()));
    } else {
        // Values that need more than 15 significant digits would print alike.
        if (!grid.whole() && griddigits(dm, dM, dp) > 15) return generationerror(text::indistinct);
        if (grid.count() < count)
            return capacitymessage(formatinteger(std::int64_t(grid.count())), c);
        drawdistinct(grid.count(), count, [&](std::uint64_t index) { return whole = emit(index); });
    }
    if (!whole) return batchtoolarge();
    out.finish();
    return std::nullopt;
}

std::optional<Message> generateenum(const EnumRequest& request, BatchOutput& out)
{
    if (isempty(request.set, text::itemplaceholder)) return warning(text::setempty);
    if (iscountempty(request.count)) return warning(text::countempty);

    const UserArray pieces = splitbychar(request.set, ' ');
    const std::size_t n = piececount(pieces);
    const std::int32_t c = parseinteger(request.count);
    if (c <= 0) return std::nullopt;
    const auto count = static_cast<std::uint32_t>(c);
    RandomSource& source = randomsource();

    bool whole = true;
    if (request.repeat) {
        // A value may be empty: the batch is at least its separators.
        if (!out.streaming() && std::uint64_t(count) * 2 > maxbatchbytes) return batchtoolarge();
        // Slot 0 stands for every draw when no value is usable.
        std::vector<std::string> closed(std::max<std::size_t>(n, 1));
        std::uint64_t usable = 0;
        for (std::size_t i = 0; i < closed.size(); ++i) {
            closed[i] = pieces[i] + std::string(valueseparator);
            usable += closed[i].size();
        }
        out.reserve(count * (usable / closed.size() + 1));
        for (std::uint32_t k = 0; k < count && whole; ++k)
            whole = out.addclosed(closed[source.pickindex(n)]);
    } else {
        // Each occurrence names its value; a value written twice is drawn twice as often.
        std::unordered_map<std::string_view, std::uint32_t> ids;
        std::vector<std::uint32_t> idof(n);
        for (std::size_t i = 0; i < n; ++i)
            idof[i] = ids.try_emplace(pieces[i], static_cast<std::uint32_t>(ids.size())).first->second;
        if (ids.size() < count) return capacitymessage(formatinteger(std::int64_t(ids.size())), c);
        std::vector<bool> seen(ids.size());
        for (std::uint32_t got = 0; got < count && whole;) {
            const std::uint32_t i = source.pickindex(n);
            if (seen[idof[i]]) continue;
            seen[idof[i]] = true;
            ++got;
            whole = out.add(pieces[i]);
        }
    }
    if (!whole) return batchtoolarge();
    out.finish();
    return std::nullopt;
}

} // namespace tavelko
