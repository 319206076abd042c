// Step() must not touch the heap once the world has settled. This file replaces the global
// allocation functions for the whole test executable with counting ones that forward to malloc;
// they count only on a thread that asked to. (AddressSanitizer builds keep their own allocator,
// and the test is skipped there.)

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "engine/Physics/TriggerWorld.h"

namespace
{

thread_local bool counting = false;
thread_local std::size_t allocations = 0;

} // namespace

#if defined(__SANITIZE_ADDRESS__)
#define NEMORA_COUNT_ALLOCATIONS 0
#else
#define NEMORA_COUNT_ALLOCATIONS 1

namespace
{

void* Allocate(std::size_t size, std::size_t alignment)
{
    if (counting)
        ++allocations;
    if (size == 0)
        size = 1;
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

} // namespace

// These are the allocation functions themselves: releasing with free what they took with malloc is
// the match, whatever the compiler infers from seeing both sides.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    if (void* p = Allocate(size, alignof(std::max_align_t)))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return ::operator new(size);
}
void* operator new(std::size_t size, std::align_val_t al)
{
    if (void* p = Allocate(size, static_cast<std::size_t>(al)))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t al)
{
    return ::operator new(size, al);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(al));
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(al));
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}
#endif

namespace
{

using Engine::ColliderId;
using Engine::TriggerShape;

// A busy arena: moving circles and turning boxes on three layers, walls too big for the grid, an
// ignore pair, the per-collider scan (a few movers) and the whole-grid sweep (everyone moves); and
// the same at a tenth of the size, where the small world's pass does the work.
TEST(TriggerWorldAllocation, StepAllocatesNothingOnceSettled)
{
    if (!NEMORA_COUNT_ALLOCATIONS)
        GTEST_SKIP() << "allocation counting is off under AddressSanitizer";

    struct Case
    {
        int colliders;
        float half;       // of the arena's side, so that both are about as crowded
        std::size_t busy; // events the measured frames should at least see
    };
    for (const Case c : {Case{3000, 60.0f, 1000}, Case{300, 19.0f, 100}})
    {
        SCOPED_TRACE(c.colliders);
        Engine::TriggerWorld world;
        world.SetLayerCollision(0, 0, true);
        world.SetLayerCollision(0, 1, true);
        world.SetLayerCollision(1, 2, true);
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> pos(-c.half, c.half), radius(0.3f, 1.5f), unit(-1, 1);
        struct Mover
        {
            ColliderId id;
            TriggerShape shape;
            glm::vec2 velocity;
        };
        std::vector<Mover> movers;
        for (int i = 0; i < c.colliders; ++i)
        {
            TriggerShape s;
            s.center = {pos(rng), pos(rng)};
            if (i % 5 == 0)
            {
                s.kind = TriggerShape::Kind::Box;
                s.halfExtents = {radius(rng), radius(rng) * 0.5f};
            }
            else
            {
                s.radius = radius(rng);
            }
            movers.push_back({world.Add(i % 3, s), s, {unit(rng) * 10, unit(rng) * 10}});
        }
        std::vector<Engine::TriggerEvent> events, exits;
        world.Add(2,
                  []
                  {
                      TriggerShape wall;
                      wall.kind = TriggerShape::Kind::Box;
                      wall.halfExtents = {200, 1};
                      return wall;
                  }());
        world.IgnorePair(movers[0].id, movers[1].id, true, exits);

        auto frame = [&](int n, bool everyone)
        {
            events.clear();
            for (Mover& m : movers)
            {
                if (!everyone && (&m - movers.data()) % 97 != static_cast<long>(n % 97))
                    continue;
                m.shape.center += m.velocity / 60.0f;
                for (int axis = 0; axis < 2; ++axis)
                    if (std::abs(m.shape.center[axis]) > c.half)
                        m.velocity[axis] = -m.velocity[axis];
                m.shape.angle += 0.05f;
                world.SetShape(m.id, m.shape);
            }
            world.Step(events);
        };
        events.reserve(1 << 16);
        for (int n = 0; n < 400; ++n)
            frame(n, n % 2 == 0);

        counting = true;
        allocations = 0;
        std::size_t seen = 0;
        for (int n = 400; n < 700; ++n)
        {
            frame(n, n % 2 == 0);
            seen += events.size();
        }
        counting = false;
        EXPECT_EQ(allocations, 0u);
        EXPECT_GT(seen, c.busy) << "the frames measured should have been busy";
    }
}

} // namespace
