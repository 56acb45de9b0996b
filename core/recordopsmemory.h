// SPDX-License-Identifier: GPL-3.0-or-later
// Large buffers of record texts. Touching fresh memory 4 KiB at a time costs
// more than the work done on a record of millions of values, so buffers of
// several MiB ask the system for huge pages before they are first written.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tavelko {

// A hint only: memory that is not yet touched, from the first whole huge page
// of the block to its last.
inline void advisehugepages(const void* block, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t huge = std::uintptr_t(2) << 20;
    if (bytes < 2 * huge)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + huge - 1) & ~(huge - 1);
    const std::uintptr_t last = (start + bytes) & ~(huge - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#if defined(MADV_POPULATE_WRITE)
    // The pages outside whole huge pages are mapped in one call rather than
    // one fault each.
    constexpr std::uintptr_t page = 4096;
    const std::uintptr_t from = (start + page - 1) & ~(page - 1);
    const std::uintptr_t to = (start + bytes) & ~(page - 1);
    if (first > from)
        madvise(reinterpret_cast<void*>(from), std::min(first, to) - from, MADV_POPULATE_WRITE);
    if (to > last && last > first)
        madvise(reinterpret_cast<void*>(last), to - last, MADV_POPULATE_WRITE);
#endif
#else
    (void)block;
    (void)bytes;
#endif
}

// Reserves room for n elements of a string or vector that is still to be written.
template <typename Buffer>
void reservelarge(Buffer& buffer, std::size_t n)
{
    if (n <= buffer.capacity())
        return;
    buffer.reserve(n);
    advisehugepages(buffer.data() + buffer.size(), (buffer.capacity() - buffer.size()) * sizeof(*buffer.data()));
}

} // namespace tavelko
