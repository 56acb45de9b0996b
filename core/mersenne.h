// SPDX-License-Identifier: GPL-3.0-or-later
// The 32-bit Mersenne Twister of the standard library (std::mt19937), seeded from
// a std::seed_seq as it is: the same numbers, with the state in 32-bit words and
// whole blocks produced in one loop the compiler can vectorise. The seed
// provider spends most of a draw here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>

namespace tavelko {

class Mersenne {
public:
    explicit Mersenne(std::seed_seq& seq)
    {
        seq.generate(state_.begin(), state_.end());
        // An all-zero state (upper bit of the first word aside) never leaves zero.
        bool zero = (state_[0] & upper) == 0;
        for (std::size_t i = 1; i < n && zero; ++i)
            zero = state_[i] == 0;
        if (zero)
            state_[0] = upper;
    }

    void fill(std::uint32_t* out, std::size_t count)
    {
        while (count > 0) {
            if (next_ == n)
                twist();
            const std::size_t take = std::min(count, n - next_);
            for (std::size_t i = 0; i < take; ++i)
                out[i] = temper(state_[next_ + i]);
            next_ += take;
            out += take;
            count -= take;
        }
    }

private:
    static constexpr std::size_t n = 624, m = 397;
    static constexpr std::uint32_t upper = 0x80000000u, lower = 0x7fffffffu, matrix = 0x9908b0dfu;

    static std::uint32_t mixed(std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        const std::uint32_t y = (a & upper) | (b & lower);
        return c ^ (y >> 1) ^ ((y & 1u) ? matrix : 0u);
    }
    static std::uint32_t temper(std::uint32_t z)
    {
        z ^= z >> 11;
        z ^= (z << 7) & 0x9d2c5680u;
        z ^= (z << 15) & 0xefc60000u;
        return z ^ (z >> 18);
    }
    void twist()
    {
        std::size_t k = 0;
        for (; k < n - m; ++k)
            state_[k] = mixed(state_[k], state_[k + 1], state_[k + m]);
        for (; k < n - 1; ++k)
            state_[k] = mixed(state_[k], state_[k + 1], state_[k + m - n]);
        state_[n - 1] = mixed(state_[n - 1], state_[0], state_[m - 1]);
        next_ = 0;
    }

    std::array<std::uint32_t, n> state_{};
    std::size_t next_ = n;
};

} // namespace tavelko
