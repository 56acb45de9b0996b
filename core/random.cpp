#include "random.h"

#include <memory>
#include <random>

namespace tavelko {

RandomSource::RandomSource() : provider_(entropy()) {}

RandomSource::RandomSource(SeedProvider provider) : provider_(std::move(provider)) {}

namespace {

RandomSource::SeedProvider enginewith(std::seed_seq& seq)
{
    auto engine = std::make_shared<std::mt19937>(seq);
    return [engine] { return static_cast<std::uint32_t>((*engine)()); };
}

} // namespace

RandomSource::SeedProvider RandomSource::entropy()
{
    std::random_device device; // the operating system's entropy
    std::seed_seq seq{device(), device(), device(), device(), device(), device(), device(),
                      device()};
    return enginewith(seq);
}

RandomSource::SeedProvider RandomSource::seeded(std::uint64_t seed)
{
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    return enginewith(seq);
}

const std::string& pickpiece(RandomSource& source, const UserArray& pieces, std::uint64_t n)
{
    return pieces[source.pickindex(n)];
}

} // namespace tavelko
