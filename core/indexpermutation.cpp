// SPDX-License-Identifier: GPL-3.0-or-later

#include "indexpermutation.h"

namespace tavelko {

namespace {

// A 64-bit mixer: every input bit moves about half the output bits.
std::uint64_t mix(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

} // namespace

IndexPermutation::IndexPermutation(RandomSource& source, std::uint64_t n) : n_(n)
{
    // A balanced network over 2^(2h) ≥ n values, fewer than 4n: walking the cycle
    // from an index outside 0 .. n − 1 takes under four steps on average.
    while ((std::uint64_t{1} << (2 * halfbits_)) < n)
        ++halfbits_;
    halfmask_ = (std::uint64_t{1} << halfbits_) - 1;
    for (std::uint64_t& key : keys_) {
        key = source.pickindex(std::uint64_t{1} << 32);
        key = key << 32 | source.pickindex(std::uint64_t{1} << 32);
    }
}

std::uint64_t IndexPermutation::permute(std::uint64_t x) const
{
    std::uint64_t left = x >> halfbits_, right = x & halfmask_;
    for (const std::uint64_t key : keys_) {
        const std::uint64_t next = left ^ (mix(right ^ key) & halfmask_);
        left = right;
        right = next;
    }
    return left << halfbits_ | right;
}

std::uint64_t IndexPermutation::operator()(std::uint64_t k) const
{
    // A permutation of the larger domain restricted to 0 .. n − 1: follow the cycle
    // of k until it comes back inside, which it must, since k is inside.
    std::uint64_t x = permute(k);
    while (x >= n_)
        x = permute(x);
    return x;
}

} // namespace tavelko
