// SPDX-License-Identifier: GPL-3.0-or-later
// RollingValues, what the stage shows while a round rolls: values of the pool
// picked by a cheap generator of the window's own. They are decoration only;
// the round's values come from the draw's stream when the round is stopped.
// With them, how values are written on the stage.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "drawpool.h"

class QFontMetrics;

namespace tavelko::ui {

// The most values a rolling frame shows, so that a frame stays cheap.
inline constexpr std::int64_t rollingmost = 200;

class RollingValues {
public:
    explicit RollingValues(std::uint64_t seed) : engine_(seed) {}

    // The next frame: min(per, rollingmost) values of the pool as the stage writes them.
    QString next(const DrawPool& pool, std::int64_t per);

private:
    std::mt19937_64 engine_;
};

// Values as the stage writes them: each kept on one line (its blanks and line
// breaks as no-break spaces), three blanks between them.
QString stagevalues(const std::vector<std::string>& values);

// A digest's 64 hex digits as the audience copies them: eight groups of eight.
QStringList stagehex(const std::string& hex);

// The widest value of a pool in the font: every value of a list; the ends and
// values spread between them for a grid, which may hold billions.
std::string widestvalue(const DrawPool& pool, const QFontMetrics& metrics);

// What a frame of `per` values at their widest takes: the text a rolling
// stage's font is fitted to.
QString widestframe(const std::string& widest, std::int64_t per);

} // namespace tavelko::ui
