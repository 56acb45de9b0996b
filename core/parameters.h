// SPDX-License-Identifier: GPL-3.0-or-later
// What a mode window holds besides its boxes: the request its generate button
// draws, and whether batches go into the record as lines of their own. Saved
// configurations, the dialogs and the tests read and fill windows through these.
#pragma once

#include "dimension.h"
#include "generators.h"

namespace tavelko {

struct RangeParameters {
    RangeRequest request;
    bool linemode = false;

    bool operator==(const RangeParameters&) const = default;
};

struct EnumParameters {
    EnumRequest request;
    bool linemode = false;

    bool operator==(const EnumParameters&) const = default;
};

struct DimParameters {
    std::string dimensions; // the dimension count field as it stands
    DimRequest request;     // the count field and the table's rows 1 .. d
    bool linemode = false;

    bool operator==(const DimParameters&) const = default;
};

} // namespace tavelko
