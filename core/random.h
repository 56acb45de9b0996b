// The random source: a 32-bit seed set afresh before every draw, and the linear
// congruential step that turns it into a value.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "recordtext.h"

namespace tavelko {

class RandomSource {
public:
    // Hands out the seed that reseed() installs before a draw.
    using SeedProvider = std::function<std::uint32_t()>;

    // Seeds from the operating system's entropy.
    RandomSource();
    explicit RandomSource(SeedProvider provider);

    // Seeds come from a generator seeded once from the operating system's entropy.
    static SeedProvider entropy();
    // Seeds come from a generator seeded with `seed`: the same sequence every run.
    static SeedProvider seeded(std::uint64_t seed);

    void setprovider(SeedProvider provider) { provider_ = std::move(provider); }

    void reseed() { seed_ = provider_(); }

    // Steps the seed, then ⌊seed × n ÷ 2^32⌋: 0 to n − 1, or 0 when n is 0.
    // n may be 2^32, which makes the result the stepped seed itself.
    std::uint32_t randomint(std::uint64_t n)
    {
        seed_ = seed_ * 134775813u + 1u;
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed_) * n) >> 32);
    }

    // reseed, then the index of one of the first n pieces (slot 0 when n is 0).
    std::uint32_t pickindex(std::uint64_t n)
    {
        reseed();
        return randomint(n);
    }

    std::uint32_t seed() const { return seed_; }
    void setseed(std::uint32_t seed) { seed_ = seed; }

private:
    SeedProvider provider_;
    std::uint32_t seed_ = 0;
};

// reseed, then the text of one of the slots 0 to n − 1 (slot 0 when n is 0).
const std::string& pickpiece(RandomSource& source, const UserArray& pieces, std::uint64_t n);

} // namespace tavelko
