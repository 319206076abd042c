#pragma once
// Counts the program's heap allocations: AllocationCounter.cpp replaces the global operator new of
// the benchmark program it is linked into, so a benchmark can report allocations per frame in its
// steady state.
#include <cstdint>

namespace NemoraBench
{
// Allocations made through operator new since the program started.
std::uint64_t AllocationCount();
} // namespace NemoraBench
