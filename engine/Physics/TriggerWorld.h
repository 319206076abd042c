#pragma once
// The pure 2D trigger-overlap world: shapes, layers, ignore pairs and a broad phase (a sort and
// sweep on x for small worlds, a uniform grid for large ones).
// It knows nothing of scene objects; the Collider2D components feed it world-space shapes and
// turn its pair changes into OnTriggerEnter2D / OnTriggerExit2D calls.
//
// Contract:
//  - Step() computes the overlapping pairs of enabled colliders whose layers collide and that are
//    not ignored, diffs them against the previous Step(), and appends Enter events for new pairs
//    and Exit events for ended ones, in a stable order (sorted by (a, b) ids, a < b).
//  - A pair reported as Enter stays "current" until an Exit is reported for it, either by Step()
//    or by one of the immediate calls below (SetEnabled(false), Remove, IgnorePair(on), layer
//    changes that turn the pair off), which append the Exit events of the affected current pairs
//    to the caller's vector at once.
//  - ForgetPair() drops a current pair without an Exit (used when an Enter was computed but was
//    stale at delivery, so that the next Step() reconsiders it).
//  - No heap allocation in Step() in the steady state (buffers are reused).
//  - Event order within one Step(): every Exit first, then every Enter, each group sorted by
//    (a, b). The immediate calls append their Exits sorted the same way.
//  - Overlap is strict: shapes that only touch (circles at distance exactly r1 + r2, a circle
//    exactly one radius from a box, boxes sharing an edge) do not overlap. A circle whose centre
//    lies strictly inside a box overlaps it whatever its radius. Overlaps() is the exact test the
//    world runs, symmetric in its arguments.
//  - Sizes are magnitudes: a negative radius or half extent is logged and its absolute value used.
//    Non-finite shapes are logged (a NaN one overlaps nothing). Unknown ids and out-of-range
//    layers are logged and the call does nothing (Add uses layer 0 instead).
//  - Changing the collision matrix or undoing an ignore pair takes effect on the next Step(),
//    which then reports the Enters and Exits it causes.
//  - Cost: a Step() re-tests only pairs with a collider changed since the last one (pairs of two
//    unchanged colliders keep their state). While the world is small (a couple of thousand
//    colliders, not crowded on x) it sweeps every enabled collider's span on x, kept sorted from
//    Step to Step; a larger world's grid re-buckets only the changed colliders, and when most
//    changed the Step sweeps the whole grid. Colliders spanning too many cells are kept beside the
//    grid and tested against everything.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine
{

using ColliderId = std::uint32_t;
inline constexpr ColliderId InvalidCollider = 0xFFFFFFFFu;
inline constexpr int MaxLayers = 32;

class TriggerAxisSweep;
class TriggerBroadPhase;
class TriggerColliders;
class TriggerIgnoreLists;
class TriggerLayerMatrix;
class TriggerPairTable;
class TriggerSweep;

struct TriggerShape
{
    enum class Kind : std::uint8_t
    {
        Circle,
        Box
    };
    Kind kind = Kind::Circle;
    glm::vec2 center{0.0f};      // world space
    float radius = 0.5f;         // circles: world radius
    glm::vec2 halfExtents{0.5f}; // boxes: world half size
    float angle = 0.0f;          // boxes: rotation about z, radians
};

struct TriggerEvent
{
    ColliderId a = InvalidCollider; // a < b
    ColliderId b = InvalidCollider;
    bool enter = true;
};

class TriggerWorld
{
public:
    explicit TriggerWorld(float cellSize = 2.0f);
    ~TriggerWorld();
    TriggerWorld(const TriggerWorld&) = delete;
    TriggerWorld& operator=(const TriggerWorld&) = delete;

    // Ids are small dense integers, reused after Remove (the most recently freed first); the
    // caller keeps its own generation counters.
    ColliderId Add(int layer, const TriggerShape& shape, bool enabled = true);
    void Remove(ColliderId id, std::vector<TriggerEvent>& exits);

    void SetShape(ColliderId id, const TriggerShape& shape);
    const TriggerShape& Shape(ColliderId id) const;
    void SetEnabled(ColliderId id, bool enabled, std::vector<TriggerEvent>& exits);
    bool IsEnabled(ColliderId id) const;
    void SetLayer(ColliderId id, int layer, std::vector<TriggerEvent>& exits);
    int Layer(ColliderId id) const;

    // The layer collision matrix; all pairs start off.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // Persistent: survives disable/enable and shape changes until undone.
    void IgnorePair(ColliderId a, ColliderId b, bool ignore, std::vector<TriggerEvent>& exits);
    bool IsIgnored(ColliderId a, ColliderId b) const;

    void Step(std::vector<TriggerEvent>& out);

    void ForgetPair(ColliderId a, ColliderId b);
    bool IsTouching(ColliderId a, ColliderId b) const;

    // Ids of colliders whose shapes overlap the given shape (layers and enabled flags honoured
    // against `layer`; pass -1 to ignore layers). Appends to out.
    // Sees the shapes as last set, even before the next Step(); the appended ids are ascending.
    void Query(const TriggerShape& shape, int layer, std::vector<ColliderId>& out) const;

    std::size_t ColliderCount() const;
    std::size_t CurrentPairCount() const;

    static bool Overlaps(const TriggerShape& a, const TriggerShape& b);

private:
    bool Check(ColliderId id, const char* what) const;
    void SetShapeSlow(ColliderId id, const TriggerShape& shape);

    std::unique_ptr<TriggerColliders> colliders_;
    std::unique_ptr<TriggerLayerMatrix> layers_;
    std::unique_ptr<TriggerIgnoreLists> ignores_;
    std::unique_ptr<TriggerPairTable> pairs_;
    std::unique_ptr<TriggerBroadPhase> broadPhase_;
    std::unique_ptr<TriggerAxisSweep> axisSweep_;
    std::unique_ptr<TriggerSweep> sweep_;
};

} // namespace Engine
