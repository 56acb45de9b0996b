// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/contrast.h"

#include <algorithm>
#include <cmath>

namespace tavelko::ui {

namespace {

// Relative luminance of an sRGB colour.
double luminance(const QColor& colour)
{
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

} // namespace

double contrast(const QColor& one, const QColor& other)
{
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readable(const QColor& wanted, const QColor& background)
{
    if (contrast(wanted, background) >= readablecontrast)
        return wanted;
    const QColor hsl = wanted.toHsl();
    // At a luminance of 0.18 white gives 1.05 / 0.23 = 4.57 and black 0.23 / 0.05 = 4.6, so the
    // end chosen here passes 4.5 whatever the background.
    const bool lighter = luminance(background) < 0.18; // nearer black than white in contrast
    const float from = hsl.lightnessF();
    const float to = lighter ? 1.0F : 0.0F;
    constexpr int steps = 64;
    // Each step covers 1/64 of the way to white or black, so the first that passes lies within one
    // step of the nearest such lightness. Step 64 is white or black itself. A grey has hue -1,
    // which fromHslF() accepts.
    for (int step = 1; step <= steps; ++step) {
        const float lightness = from + (to - from) * static_cast<float>(step) / steps;
        const QColor moved = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness);
        if (contrast(moved, background) >= readablecontrast)
            return moved.toRgb();
    }
    return lighter ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace tavelko::ui
