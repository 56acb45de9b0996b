// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <unordered_set>
#include <vector>

#include "indexpermutation.h"
#include "mersenne.h"
#include "random.h"
#include "rangegrid.h"

using namespace tavelko;

namespace {
// Checks the random source from its single step up to whole drawing orders: the mapping of words
// to indices, the supply of seeds, permutations, distinct draws and the block generator. Seeds
// come from a provider that the test supplies, so most results can be worked out by hand; this
// helper makes one that repeats a single seed. Where a provider counts upwards, the seeds that
// appear also show how many were used and in which order.
RandomSource::SeedProvider constant(std::uint32_t seed)
{
    return [seed] { return seed; };
}
} // namespace

TEST(RandomSource, LinearCongruentialStep)
{
    RandomSource source(constant(0));
    source.setseed(1);
    // The step multiplies the seed by 134775813 and adds 1, so seed 1 becomes 134775814. The draw
    // is ⌊134775814 × 100 ÷ 2^32⌋ = 3, and the stepped seed stays in the source.
    EXPECT_EQ(source.randomint(100), 3u);
    EXPECT_EQ(source.seed(), 134775814u);

    // An empty range gives 0 for whatever seed, without a division by zero or an endless
    // rejection.
    for (std::uint32_t seed : {0u, 1u, 0xFFFFFFFFu}) {
        source.setseed(seed);
        EXPECT_EQ(source.randomint(0), 0u);
    }
    // With n = 2^32 the draw is the stepped seed itself: the whole 32-bit range.
    source.setseed(1);
    EXPECT_EQ(source.randomint(1ull << 32), 134775814u);
}

// Every word of a small word size through the same mapping the program uses with
// 32 bits: each index must be the image of exactly ⌊2^bits ÷ n⌋ words.
template <unsigned bits>
void expectEveryIndexEquallyOften(std::uint64_t n)
{
    constexpr std::uint64_t words = std::uint64_t{1} << bits;
    std::vector<std::uint64_t> hits(n);
    std::uint64_t rejected = 0;
    for (std::uint64_t x = 0; x < words; ++x) {
        // The condition asks whether the word was accepted; index 0 is a valid result and still
        // counts as true.
        if (const auto index = mapword<bits>(x, n)) {
            // This must abort before the next line would write outside the counters.
            ASSERT_LT(*index, n);
            ++hits[*index];
        } else {
            ++rejected;
        }
    }
    const auto [least, most] = std::minmax_element(hits.begin(), hits.end());
    // Least and most both equal to words ÷ n prove all counters equal. With 8 bits and n = 100
    // each index is hit twice and 256 − 200 = 56 words are rejected.
    EXPECT_EQ(*least, words / n) << bits << " bits, n = " << n;
    EXPECT_EQ(*most, words / n) << bits << " bits, n = " << n;
    EXPECT_EQ(rejected, words % n) << bits << " bits, n = " << n;
}

TEST(MapWord, EveryIndexIsTheImageOfEquallyManyWords)
{
    for (const std::uint64_t n : {1u, 2u, 3u, 7u, 100u, 129u, 171u, 255u, 256u})
        expectEveryIndexEquallyOften<8>(n);
    for (const std::uint64_t n : {3u, 1000u, 2049u, 2731u, 4095u, 4096u})
        expectEveryIndexEquallyOften<12>(n);
    // Just above half the word range multiply-shift gives half the indices twice the chance.
    for (const std::uint64_t n : {10u, 32769u, 43691u, 65535u, 65536u})
        expectEveryIndexEquallyOften<16>(n);
}

TEST(RandomSource, AWordOfTheShortClassIsReplacedByTheNextSeedsWord)
{
    // n = 2^31 + 1 rejects the words whose low product is below 2^31 − 1; the stepped
    // seed 0 is one of them. The seed that steps to 0 is −1 ÷ 134775813 mod 2^32.
    std::uint32_t inverse = 134775813u;
    // Each round doubles the number of correct low bits. An odd number is its own inverse modulo
    // 8, so the start has 3 correct bits and five rounds give more than the 32 needed.
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - 134775813u * inverse;
    const std::uint32_t stepstozero = 0u - inverse;
    constexpr std::uint64_t n = (1ull << 31) + 1;
    ASSERT_FALSE(mapword<32>(0, n));

    std::vector<std::uint32_t> seeds = {stepstozero, 2u, 99u};
    // The provider walks through the list, so the seed found later tells how many were taken.
    RandomSource source([&seeds, next = std::size_t{0}]() mutable { return seeds[next++ % seeds.size()]; });
    source.reseed();
    // The word of seed 2, 269551627, must itself be accepted, or the draw would go on to seed 99
    // and the next check would compare the wrong word.
    ASSERT_TRUE(mapword<32>(2u * 134775813u + 1u, n));
    EXPECT_EQ(source.randomint(n), *mapword<32>(2u * 134775813u + 1u, n)); // the word of seed 2
    source.reseed();
    // Finding 99 here shows that the rejected word cost exactly one extra seed.
    EXPECT_EQ(source.seed(), 99u);
}

TEST(RandomSource, EveryDrawStartsFromAFreshSeed)
{
    RandomSource source(constant(1));
    EXPECT_EQ(source.pickindex(100), 3u);
    // A repeat of 3 is only certain if the second draw installs seed 1 again instead of stepping
    // on from 134775814.
    EXPECT_EQ(source.pickindex(100), 3u);
}

TEST(RandomSource, SeededProvidersRepeatAndEntropyVaries)
{
    const auto first = [](RandomSource::SeedProvider provider) {
        std::vector<std::uint32_t> seeds(8);
        // The provider fills a whole block in one call, unlike the lambdas above that return one
        // seed at a time.
        provider(seeds.data(), seeds.size());
        return seeds;
    };
    EXPECT_EQ(first(RandomSource::seeded(42)), first(RandomSource::seeded(42)));
    EXPECT_NE(first(RandomSource::seeded(42)), first(RandomSource::seeded(43)));

    std::set<std::uint32_t> seen;
    for (const std::uint32_t seed : first(RandomSource::entropy()))
        seen.insert(seed);
    for (const std::uint32_t seed : first(RandomSource::entropy()))
        seen.insert(seed);
    // Two blocks give 16 seeds. At least 15 must differ, which leaves room for one chance repeat.
    EXPECT_GT(seen.size(), 14u);
}

TEST(RandomSource, SeedsComeInBlocksInTheProvidersOrder)
{
    // Across block boundaries, and after a change of provider, every reseed
    // installs the provider's next seed: the order a seed-a-call provider gives.
    RandomSource source([next = 0u]() mutable { return next++; });
    for (std::uint32_t k = 0; k < 600; ++k) {
        source.reseed();
        ASSERT_EQ(source.seed(), k);
    }
    // Seeds already fetched from the old provider must be dropped, otherwise the next reseed would
    // install 600.
    source.setprovider([next = 1000u]() mutable { return next++; });
    source.reseed();
    EXPECT_EQ(source.seed(), 1000u);
}

TEST(Pickpiece, ReseedsThenPicksOneOfTheFirstNSlots)
{
    RandomSource source(constant(1)); // each draw: ⌊134775814 × n ÷ 2^32⌋
    const UserArray pieces = {"a", "b", "c", "d"};
    EXPECT_EQ(pickpiece(source, pieces, 4), "a");
    EXPECT_EQ(pickpiece(source, pieces, 0), "a");
    // This seed steps to 0x80000001, and ⌊0x80000001 × 4 ÷ 2^32⌋ is 2, the third piece.
    source.setprovider(constant(0x80000000u));
    EXPECT_EQ(pickpiece(source, pieces, 4), "c");
}

TEST(IndexPermutation, EveryIndexOnceForAnyGridSize)
{
    RandomSource source(RandomSource::seeded(7));
    // The sizes include powers of two and their neighbours, where the grid fills a binary range
    // exactly or just spills over it.
    for (const std::uint64_t n : {1ull, 2ull, 3ull, 5ull, 16ull, 17ull, 1000ull, 65537ull}) {
        const IndexPermutation order(source, n);
        std::vector<bool> seen(n);
        for (std::uint64_t k = 0; k < n; ++k) {
            const std::uint64_t index = order(k);
            ASSERT_LT(index, n) << "n = " << n;
            // No repeat among n indices below n means that each one occurs exactly once.
            ASSERT_FALSE(seen[index]) << "n = " << n << ", index " << index << " twice";
            seen[index] = true;
        }
    }
}

TEST(IndexPermutation, KeysComeFromTheSourceAndScatterTheOrder)
{
    const auto first = [](std::uint64_t seed, std::uint64_t n) {
        RandomSource source(RandomSource::seeded(seed));
        const IndexPermutation order(source, n);
        std::vector<std::uint64_t> indices;
        for (std::uint64_t k = 0; k < 8; ++k)
            indices.push_back(order(k));
        return indices;
    };
    constexpr std::uint64_t full = 1ull << 32;
    EXPECT_EQ(first(1, full), first(1, full));
    EXPECT_NE(first(1, full), first(2, full));
    // Consecutive positions land far apart across the whole grid.
    const std::vector<std::uint64_t> indices = first(3, full);
    EXPECT_GT(*std::max_element(indices.begin(), indices.end()) - *std::min_element(indices.begin(), indices.end()),
              full / 4);
}

TEST(DrawDistinct, WorkingMemoryStaysBoundedForAnyCount)
{
    // Each regime (table, set, permutation) draws distinct indices inside the grid;
    // the last two grids would need gigabytes for a table or a set.
    const struct {
        // The last two rows sit one past a limit, in grid size or in count, so a changed constant
        // moves them along.
        std::uint64_t n;
        std::uint32_t c;
    } rows[] = {{10, 10},
                {1u << 20, 1000},
                {1ull << 32, 1000},
                {maxindextable + 1, maxindextable / 2 + 1},
                {1ull << 32, maxdrawnset + 1}};
    for (const auto& row : rows) {
        RandomSource source(RandomSource::seeded(11));
        std::unordered_set<std::uint64_t> drawn;
        std::uint32_t emitted = 0;
        // The cap keeps this test's own set of drawn indices small even when a row asks for far
        // more.
        const std::uint32_t wanted = std::min<std::uint32_t>(row.c, 200000);
        drawdistinct(source, row.n, row.c, [&](std::uint64_t index) {
            EXPECT_LT(index, row.n);
            EXPECT_TRUE(drawn.insert(index).second) << "repeat " << index;
            // Returning false ends the drawing, here on the call that brings the count up to the
            // wanted number.
            return ++emitted < wanted;
        });
        EXPECT_EQ(emitted, wanted) << "n = " << row.n << ", c = " << row.c;
    }
}

TEST(Mersenne, TheStandardLibrarysNumbersInAnyBlockSizes)
{
    for (const std::vector<std::uint32_t>& words :
         {std::vector<std::uint32_t>{0u}, {42u, 0u}, {0xffffffffu, 0xffffffffu}, {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}}) {
        // Two equal seed sequences, one for each generator, so both start from the same state.
        std::seed_seq a(words.begin(), words.end()), b(words.begin(), words.end());
        std::mt19937 standard(a);
        Mersenne ours(b);
        std::vector<std::uint32_t> got;
        // The generator's state holds 624 words, so the blocks end just before, on and just after
        // its renewal, and later blocks start in the middle of a state.
        for (std::size_t block : {1u, 7u, 256u, 623u, 624u, 625u, 1000u, 3u}) {
            const std::size_t at = got.size();
            got.resize(at + block);
            // The address is taken after the resize, since growing the vector may move its
            // storage.
            ours.fill(got.data() + at, block);
        }
        for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], standard()) << "word " << i << " of seed " << words[0];
    }
}
