// SPDX-License-Identifier: GPL-3.0-or-later
// The random stream of a round draw: SHA-256 in counter mode over a 256-bit seed,
// defined to the bit so that any later build, or another program, draws the
// same rounds from the same seed.
#pragma once

#include <cstdint>
#include <string>

#include "sha256.h"

namespace tavelko {

// The seed of a draw: 32 bytes. Its text is hextext (64 lowercase hex digits),
// read back with parsehex32.
using DrawSeed = Digest;

// 32 bytes from the operating system's entropy (getrandom).
DrawSeed newseed();

// The commitment shown before the draw: hextext of SHA-256 of the seed's 32 bytes.
std::string commitmentof(const DrawSeed& seed);

// The words of one round. Block i (i = 0, 1, ...) is the SHA-256 digest of
//   the seed's 32 bytes, the draw's key (drawkey in rounddraw.h, 32 bytes), the
//   round's number (4 bytes), its K (8 bytes), 1 for a round after a reset or
//   else 0 (1 byte), and i (8 bytes), numbers big-endian,
// and gives four 64-bit words, its bytes 0–7, 8–15, 16–23, 24–31, each read
// big-endian. The words of block 0 come first, then those of block 1, ... The
// key and the round's own parameters are in every block so that a change to
// any of them, even one that would not move an index, draws other values.
class DrawStream {
public:
    DrawStream(const DrawSeed& seed, const Digest& key, std::uint32_t round, std::uint64_t per, bool afterreset);

    std::uint64_t nextword();

    // An index 0 .. n − 1 (n ≥ 1), each with the chance 1/n exactly: the low b
    // bits of the next word, b being the bit width of n − 1 (0 for n = 1), taken
    // when below n; otherwise the same with the word after it, and so on.
    std::uint64_t index(std::uint64_t n);

private:
    void refill();

    std::array<std::uint8_t, 32 + 32 + 4 + 8 + 1 + 8> input_{};
    static constexpr std::size_t counterat = 32 + 32 + 4 + 8 + 1;
    Digest block_{};
    std::uint64_t counter_ = 0;
    unsigned next_ = 4; // the next word of block_; 4: none left
};

} // namespace tavelko
