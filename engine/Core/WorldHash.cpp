/*
 * Folds a world into one 64-bit number by walking its object trees depth first and mixing each
 * visited object's values into a running hash. The order of mixing counts, so the same objects
 * under a different sibling order give a different result.
 */
#include "engine/Core/WorldHash.h"

#include <cmath>

#include "engine/Core/World.h"

namespace Engine
{
namespace
{
struct Fnv
{
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i)
        {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    void U64(std::uint64_t v) { Bytes(&v, sizeof v); }
    // Rounds to the nearest 1e-4 step: 1.00004 and 1.0 both become 10000. Going through a signed
    // integer keeps negative values well defined and makes -0.0 equal to 0.0.
    void Q(float v) { U64(static_cast<std::uint64_t>(static_cast<std::int64_t>(std::llround(double(v) * 1e4)))); }
};
} // namespace

std::uint64_t WorldHash(const World& world, WorldHashScope scope)
{
    const auto isCanvas = [](const GameObject& g) {
        for (const auto& c : g.Components())
            if (c->HasUIKind(Component::UICanvas))
                return true;
        return false;
    };
    Fnv f;
    f.U64(world.GetTime().frameCount);
    World& w = const_cast<World&>(world);
    f.U64(w.GetRandom().Draws());
    std::vector<GameObject*> stack = world.RootObjects();
    while (!stack.empty())
    {
        GameObject* g = stack.back();
        stack.pop_back();
        // Skipping before the children are pushed drops the whole subtree, not just the canvas
        // object.
        if (scope == WorldHashScope::WithoutCanvases && isCanvas(*g))
            continue;
        f.Bytes(g->Name().data(), g->Name().size());
        f.U64(g->ActiveSelf() ? 1 : 0);
        const Vector3 p = g->transform().Position();
        const Quaternion q = g->transform().Rotation();
        f.Q(p.x);
        f.Q(p.y);
        f.Q(p.z);
        f.Q(q.w);
        f.Q(q.z);
        f.U64(g->Components().size());
        for (Transform* c : g->transform().Children())
            stack.push_back(&c->gameObject());
    }
    return f.h;
}
} // namespace Engine
