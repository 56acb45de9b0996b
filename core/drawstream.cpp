// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawstream.h"

#include <sys/random.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

namespace tavelko {

// Makes seeds and their commitments, and turns a seed into words and indices. The constructor lays
// out the hash input once; after that only its counter changes. index() takes words from
// nextword(), which calls refill() when the four words of a block are used up. Each call moves the
// stream on, so the same results need the same calls in the same order.
DrawSeed newseed()
{
    DrawSeed seed{};
    std::size_t got = 0;
    while (got < seed.size()) {
        // getrandom may give fewer bytes than asked for, so the loop goes on from what it has. An
        // interrupted call is repeated; another error throws, so a partly filled seed is not
        // returned.
        const ssize_t n = getrandom(seed.data() + got, seed.size() - got, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        got += static_cast<std::size_t>(n);
    }
    return seed;
}

std::string commitmentof(const DrawSeed& seed)
{
    return hextext(sha256(std::string_view(reinterpret_cast<const char*>(seed.data()), seed.size())));
}

namespace {

// Writes the number's `bytes` low bytes big-endian at p; returns the end.
std::uint8_t* bigendian(std::uint8_t* p, std::uint64_t number, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        *p++ = static_cast<std::uint8_t>(number >> (8 * i));
    return p;
}

} // namespace

DrawStream::DrawStream(const DrawSeed& seed, const Digest& key, std::uint32_t round, std::uint64_t per, bool afterreset)
{
    // The fields are written back to back and end at counterat, 77 bytes in; the last 8 bytes are
    // left for refill().
    std::uint8_t* p = std::copy(seed.begin(), seed.end(), input_.data());
    p = std::copy(key.begin(), key.end(), p);
    p = bigendian(p, round, 4);
    p = bigendian(p, per, 8);
    *p = afterreset ? 1 : 0;
}

void DrawStream::refill()
{
    bigendian(input_.data() + counterat, counter_++, 8);
    block_ = sha256(std::string_view(reinterpret_cast<const char*>(input_.data()), input_.size()));
    next_ = 0;
}

std::uint64_t DrawStream::nextword()
{
    if (next_ == 4)
        refill();
    std::uint64_t word = 0;
    for (unsigned i = 0; i < 8; ++i)
        word = word << 8 | block_[8 * next_ + i];
    ++next_;
    return word;
}

std::uint64_t DrawStream::index(std::uint64_t n)
{
    // For n = 5 the mask is 7, and low bits of 5, 6 or 7 are passed over; a remainder would favour
    // the small indices. For n = 1 the mask is 0, yet one word is still used. n must not be 0, as
    // no candidate is below it.
    const unsigned bits = static_cast<unsigned>(std::bit_width(n - 1));
    // A shift by 64 is undefined, so the full mask is a case of its own.
    const std::uint64_t mask = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    for (;;)
        if (const std::uint64_t candidate = nextword() & mask; candidate < n)
            return candidate;
}

} // namespace tavelko
