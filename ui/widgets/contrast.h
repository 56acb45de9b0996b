// SPDX-License-Identifier: GPL-3.0-or-later
// Colours the windows fix (the navy of 删除 and 应用) kept readable on whatever
// background the desktop's palette gives, a dark one included: the contrast of
// two colours as accessibility guidelines measure it, and a colour moved just
// far enough in lightness to reach the contrast text needs.
#pragma once

#include <QColor>

namespace tavelko::ui {

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrast(const QColor& one, const QColor& other);

// The contrast ordinary text needs to be read.
inline constexpr double readablecontrast = 4.5;

// `wanted` where it reaches readablecontrast on `background`; else the colour of
// the same hue and saturation, lighter on a dark background or darker on a light
// one, nearest to it that does.
QColor readable(const QColor& wanted, const QColor& background);

} // namespace tavelko::ui
