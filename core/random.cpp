// SPDX-License-Identifier: GPL-3.0-or-later

#include "random.h"

#include <memory>
#include <random>

#include "mersenne.h"

namespace tavelko {

// Sets fill_ through the private default constructor, because the public one wraps a callable that
// returns a single seed.
SeedProvider SeedProvider::filling(Fill fill)
{
    SeedProvider provider;
    provider.fill_ = std::move(fill);
    return provider;
}

RandomSource::RandomSource() : provider_(entropy())
{}

RandomSource::RandomSource(SeedProvider provider) : provider_(std::move(provider))
{}

namespace {

RandomSource::SeedProvider enginewith(std::seed_seq& seq)
{
    // std::function may copy its callable; the shared pointer makes copies of a provider advance
    // one engine together instead of each replaying the same seeds.
    return SeedProvider::filling(
        [engine = std::make_shared<Mersenne>(seq)](std::uint32_t* seeds, std::size_t n) { engine->fill(seeds, n); });
}

} // namespace

RandomSource::SeedProvider RandomSource::entropy()
{
    std::random_device device; // the operating system's entropy
    std::seed_seq seq{device(), device(), device(), device(), device(), device(), device(), device()};
    return enginewith(seq);
}

RandomSource::SeedProvider RandomSource::seeded(std::uint64_t seed)
{
    // Both halves go in, so the upper 32 bits of the seed count too.
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    return enginewith(seq);
}

// Runs when reseed finds the block used up. The first new seed is returned at once, so next_
// continues at 1.
std::uint32_t RandomSource::refill()
{
    provider_(block_.data(), blocksize);
    next_ = 1;
    return block_[0];
}

const std::string& pickpiece(RandomSource& source, const UserArray& pieces, std::uint64_t n)
{
    return pieces[source.pickindex(n)];
}

} // namespace tavelko
