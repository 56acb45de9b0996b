// SPDX-License-Identifier: GPL-3.0-or-later
// Texts cross between core (UTF-8 std::string) and Qt (QString) only here.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tavelko::ui {

inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ss(const QString& text)
{
    return text.toStdString();
}

} // namespace tavelko::ui
