#pragma once
// Counts every heap byte the program holds, so a benchmark can report what
// an operation really costs in memory, not what a container thinks it holds.
// Replaces the global operator new and delete: include it in one source file
// of a benchmark program only.

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace counting_heap {

inline std::atomic<long long> live{0};
inline std::atomic<long long> peak{0};

// Starts a new peak from what is held now; returns that level.
inline long long StartPeak()
{
    peak = live.load();
    return peak;
}

// Counts a block malloc gave; throws when it gave none.
inline void *Counted(void *p)
{
    if (!p)
        throw std::bad_alloc();
    const long long now = live += static_cast<long long>(malloc_usable_size(p));
    long long high = peak.load(std::memory_order_relaxed);
    while (now > high && !peak.compare_exchange_weak(high, now, std::memory_order_relaxed))
        ;
    return p;
}

} // namespace counting_heap

void *operator new(std::size_t size)
{
    return counting_heap::Counted(std::malloc(size == 0 ? 1 : size));
}
// GCC takes the free() below for a mismatch with operator new; here the
// replaced operator new itself allocates with malloc.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void *p) noexcept
{
    if (p) {
        counting_heap::live -= static_cast<long long>(malloc_usable_size(p));
        std::free(p);
    }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
void operator delete(void *p, std::size_t) noexcept
{
    operator delete(p);
}
// Over-aligned buffers (a file read whole) count too.
void *operator new(std::size_t size, std::align_val_t alignment)
{
    const auto align = static_cast<std::size_t>(alignment);
    return counting_heap::Counted(
        std::aligned_alloc(align, (std::max<std::size_t>(size, 1) + align - 1) / align * align));
}
void operator delete(void *p, std::align_val_t) noexcept
{
    operator delete(p);
}
void operator delete(void *p, std::size_t, std::align_val_t) noexcept
{
    operator delete(p);
}
