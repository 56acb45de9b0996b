// SPDX-License-Identifier: GPL-3.0-or-later
// A keyed permutation of the indices 0 .. n − 1 for n up to 2^32: the order of a
// no-repeat draw too large for a table of indices, in constant memory.
#pragma once

#include <array>
#include <cstdint>

#include "random.h"

namespace tavelko {

class IndexPermutation {
public:
    // Takes its keys from the source (one reseed each).
    IndexPermutation(RandomSource& source, std::uint64_t n);

    // The k-th index of the order, for k below n: distinct for distinct k.
    std::uint64_t operator()(std::uint64_t k) const;

private:
    std::uint64_t permute(std::uint64_t x) const;

    std::uint64_t n_;
    unsigned halfbits_ = 1;
    std::uint64_t halfmask_ = 1;
    std::array<std::uint64_t, 6> keys_{};
};

} // namespace tavelko
