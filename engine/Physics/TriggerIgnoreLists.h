#pragma once
// Per collider, the sorted list of the colliders it ignores; a pair is ignored when either list
// names the other. Most colliders ignore a handful and a few ignore hundreds (a worm's head and its
// eyes against its own segments), so a lookup searches the shorter list, and forgetting a collider
// visits only its own partners.
// Contract: Set() changes one side only (the caller keeps the two sides alike); Ignored() answers
// for ids below the size given to Resize().

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Physics/TriggerWorld.h"

namespace Engine
{

class TriggerIgnoreLists
{
  public:
    void Resize(std::size_t slots)
    {
        lists_.resize(slots);
        few_.resize(slots);
    }

    bool Ignored(ColliderId a, ColliderId b) const
    {
        if (const Few& fa = few_[a]; fa.count <= Few::Capacity)
            return Holds(fa, b);
        if (const Few& fb = few_[b]; fb.count <= Few::Capacity)
            return Holds(fb, a);
        const std::vector<ColliderId>& la = lists_[a];
        const std::vector<ColliderId>& lb = lists_[b];
        const std::vector<ColliderId>& in = la.size() <= lb.size() ? la : lb;
        const ColliderId other = la.size() <= lb.size() ? b : a;
        if (in.size() <= 16)
            return std::find(in.begin(), in.end(), other) != in.end();
        return std::binary_search(in.begin(), in.end(), other);
    }

    // Adds (on) or takes out `other` in the list of `id`; false when nothing changed.
    bool Set(ColliderId id, ColliderId other, bool on);

    bool Any(ColliderId id) const { return !lists_[id].empty(); }
    // The colliders `id` ignores, ascending.
    const std::vector<ColliderId>& Of(ColliderId id) const { return lists_[id]; }
    // Empties the list of `id`, keeping its capacity for the next collider given the id.
    void Clear(ColliderId id);

  private:
    // A copy of each short list in one compact record per id, so that the common lookup (a
    // segment against the few colliders of its own worm) reads one record instead of two lists.
    struct Few
    {
        static constexpr std::uint32_t Capacity = 3;
        ColliderId ids[Capacity] = {};
        std::uint32_t count = 0; // above Capacity: the list is longer, see lists_
    };
    static_assert(sizeof(Few) == 16);

    static bool Holds(const Few& f, ColliderId id)
    {
        const ColliderId* end = f.ids + std::min(f.count, Few::Capacity);
        return std::find(f.ids, end, id) != end;
    }

    std::vector<std::vector<ColliderId>> lists_;
    std::vector<Few> few_;
};

} // namespace Engine
