#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<std::uint64_t> g_allocs{0};
}

std::uint64_t NemoraBench::AllocationCount() { return g_allocs.load(std::memory_order_relaxed); }

// Kept out of line: inlined into a caller, g++ pairs the malloc and free below with new and delete
// and warns of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t n)
{
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
