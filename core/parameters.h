// What a mode window holds besides its boxes: the request its generate button
// draws, and whether batches go into the record as lines of their own. Saved
// configurations, the dialogs and the tests read and fill windows through these.
#pragma once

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

} // namespace tavelko
