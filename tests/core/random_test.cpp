#include <gtest/gtest.h>

#include <set>

#include "random.h"

using namespace tavelko;

namespace {
RandomSource::SeedProvider constant(std::uint32_t seed)
{
    return [seed] { return seed; };
}
} // namespace

TEST(RandomSource, LinearCongruentialStep)
{
    RandomSource source(constant(0));
    source.setseed(1);
    EXPECT_EQ(source.randomint(100), 3u);
    EXPECT_EQ(source.seed(), 134775814u);

    for (std::uint32_t seed : {0u, 1u, 0xFFFFFFFFu}) {
        source.setseed(seed);
        EXPECT_EQ(source.randomint(0), 0u);
    }
    // With n = 2^32 the draw is the stepped seed itself: the whole 32-bit range.
    source.setseed(1);
    EXPECT_EQ(source.randomint(1ull << 32), 134775814u);
}

TEST(RandomSource, EveryDrawStartsFromAFreshSeed)
{
    RandomSource source(constant(1));
    EXPECT_EQ(source.pickindex(100), 3u);
    EXPECT_EQ(source.pickindex(100), 3u);
}

TEST(RandomSource, SeededProvidersRepeatAndEntropyVaries)
{
    auto a = RandomSource::seeded(42), b = RandomSource::seeded(42), c = RandomSource::seeded(43);
    std::vector<std::uint32_t> va, vb, vc;
    for (int i = 0; i < 8; ++i) {
        va.push_back(a());
        vb.push_back(b());
        vc.push_back(c());
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);

    auto e1 = RandomSource::entropy(), e2 = RandomSource::entropy();
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 4; ++i) {
        seen.insert(e1());
        seen.insert(e2());
    }
    EXPECT_GT(seen.size(), 6u);
}

TEST(Pickpiece, ReseedsThenPicksOneOfTheFirstNSlots)
{
    RandomSource source(constant(1)); // each draw: ⌊134775814 × n ÷ 2^32⌋
    const UserArray pieces = {"a", "b", "c", "d"};
    EXPECT_EQ(pickpiece(source, pieces, 4), "a");
    EXPECT_EQ(pickpiece(source, pieces, 0), "a");
    source.setprovider(constant(0x80000000u));
    EXPECT_EQ(pickpiece(source, pieces, 4), "c");
}
