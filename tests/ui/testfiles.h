// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of a file the window tests look at, or "<missing>".
#pragma once

#include <QFile>
#include <QString>
#include <string>

namespace tavelko::ui::testing {

inline std::string filebytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
}

} // namespace tavelko::ui::testing
