// SPDX-License-Identifier: GPL-3.0-or-later
// The random source: a 32-bit seed set afresh before every draw, and the linear
// congruential step that turns it into a value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "recordtext.h"

namespace tavelko {

// Hands out the seeds that reseed() installs, a block at a time, so that a draw
// of a million values does not make a million indirect calls.
class SeedProvider {
public:
    using Fill = std::function<void(std::uint32_t* seeds, std::size_t n)>;

    // A provider of one seed a call (tests script their seeds this way).
    template <typename Next>
    requires std::is_invocable_r_v<std::uint32_t, Next&>
    SeedProvider(Next next) // NOLINT: a callable stands for its provider
        : fill_([next = std::move(next)](std::uint32_t* seeds, std::size_t n) mutable {
              for (std::size_t i = 0; i < n; ++i)
                  seeds[i] = next();
          })
    {}
    // A provider that fills whole blocks itself.
    static SeedProvider filling(Fill fill);

    void operator()(std::uint32_t* seeds, std::size_t n) { fill_(seeds, n); }

private:
    SeedProvider() = default;
    Fill fill_;
};

// Multiply-and-reject on a word x of `bits` bits, for n up to 2^bits: x maps to
// ⌊x × n ÷ 2^bits⌋ unless the low bits of x × n fall below (2^bits − n) mod n.
// Rejecting those words leaves every index 0 .. n − 1 the image of exactly
// ⌊2^bits ÷ n⌋ words, so each has the chance 1/n; plain multiply-shift gives some
// indices one word more than others, up to twice the chance for n near 2^bits.
// The modulo is taken only for a low part below n, a chance of n in 2^bits.
template <unsigned bits>
requires(bits <= 32) constexpr std::optional<std::uint32_t> mapword(std::uint64_t x, std::uint64_t n)
{
    constexpr std::uint64_t words = std::uint64_t{1} << bits;
    const std::uint64_t product = x * n;
    const std::uint64_t low = product & (words - 1);
    if (low < n && low < (words - n) % n)
        return std::nullopt;
    return static_cast<std::uint32_t>(product >> bits);
}

class RandomSource {
public:
    using SeedProvider = tavelko::SeedProvider;

    // Seeds from the operating system's entropy.
    RandomSource();
    explicit RandomSource(SeedProvider provider);

    // Seeds come from a generator seeded once from the operating system's entropy.
    static SeedProvider entropy();
    // Seeds come from a generator seeded with `seed`: the same sequence every run.
    static SeedProvider seeded(std::uint64_t seed);

    // Seeds already taken from the old provider and not used yet are dropped.
    void setprovider(SeedProvider provider)
    {
        provider_ = std::move(provider);
        next_ = blocksize;
    }

    void reseed() { seed_ = next_ < blocksize ? block_[next_++] : refill(); }

    // Steps the seed, then maps it to 0 .. n − 1 with mapword (0 when n is 0). A
    // word of the short class is replaced by the stepped word of the provider's
    // next seed: stepping the same word again would favour the words that follow a
    // run of rejected ones. n may be 2^32, which makes the result the stepped seed.
    std::uint32_t randomint(std::uint64_t n)
    {
        for (;;) {
            seed_ = seed_ * 134775813u + 1u;
            if (const std::optional<std::uint32_t> index = mapword<32>(seed_, n))
                return *index;
            reseed();
        }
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
    static constexpr std::size_t blocksize = 256;
    std::uint32_t refill();

    SeedProvider provider_;
    std::array<std::uint32_t, blocksize> block_{};
    std::size_t next_ = blocksize;
    std::uint32_t seed_ = 0;
};

// reseed, then the text of one of the slots 0 to n − 1 (slot 0 when n is 0).
const std::string& pickpiece(RandomSource& source, const UserArray& pieces, std::uint64_t n);

} // namespace tavelko
