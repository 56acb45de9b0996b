// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation/rollingvalues.h"

#include <QFontMetrics>
#include <algorithm>

#include "app/qtext.h"

namespace tavelko::ui {

namespace {

// Both next and stagevalues join with these plain spaces, so the text widestframe measures has a
// rolling frame's gaps, and lines can still wrap between values.
const QString separator = QStringLiteral("   ");

// The values of a grid measured for its widest: its ends and this many between.
constexpr std::uint64_t gridsamples = 64;

QString stagevalue(std::string_view value)
{
    QString shown = qs(value);
    // Replaced one for one: a CR LF inside a value becomes two no-break spaces.
    for (QChar& c : shown)
        if (c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QChar(0x00A0);
    return shown;
}

} // namespace

QString RollingValues::next(const DrawPool& pool, std::int64_t per)
{
    QString frame;
    // Without this, size() - 1 below would wrap round to the largest 64-bit index.
    if (pool.size() == 0)
        return frame;
    std::uniform_int_distribution<std::uint64_t> index(0, pool.size() - 1);
    const std::int64_t shown = std::min(per, rollingmost);
    for (std::int64_t i = 0; i < shown; ++i) {
        if (i > 0)
            frame += separator;
        // Indexes are picked independently, so one frame can repeat a value.
        frame += stagevalue(pool.value(index(engine_)));
    }
    return frame;
}

QString stagevalues(const std::vector<std::string>& values)
{
    QString shown;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            shown += separator;
        shown += stagevalue(values[i]);
    }
    return shown;
}

QStringList stagehex(const std::string& hex)
{
    QStringList groups;
    for (std::size_t i = 0; i < hex.size(); i += 8)
        groups.append(qs(std::string_view(hex).substr(i, 8)));
    return groups;
}

std::string widestvalue(const DrawPool& pool, const QFontMetrics& metrics)
{
    std::string widest;
    // Below any real width, so even an empty first value is taken; ties keep the earlier value.
    int width = -1;
    const auto measure = [&](std::string value) {
        const int w = metrics.horizontalAdvance(stagevalue(value));
        if (w > width) {
            width = w;
            widest = std::move(value);
        }
    };
    if (!pool.isgrid()) {
        for (const std::string& value : pool.values())
            measure(value);
        return widest;
    }
    if (pool.size() == 0)
        return widest;
    const std::uint64_t last = pool.size() - 1;
    measure(pool.value(last));
    // Dividing before multiplying keeps huge grids from overflowing, and the remainder is spread
    // over the first steps. With last = 1000 the step is 15 and the remainder 40: k = 1 gives 16,
    // k = 63 gives 945 + 40 = 985. With last below 64 the index is k itself, so every value is
    // measured.
    for (std::uint64_t k = 0; k < gridsamples && k <= last; ++k)
        measure(pool.value(last / gridsamples * k + std::min(k, last % gridsamples)));
    return widest;
}

QString widestframe(const std::string& widest, std::int64_t per)
{
    // Capped as in next, but never below one value, so the font has something to fit.
    const std::int64_t shown = std::max<std::int64_t>(1, std::min(per, rollingmost));
    return stagevalues(std::vector<std::string>(static_cast<std::size_t>(shown), widest));
}

} // namespace tavelko::ui
