/*
 * Feeds pickups into a circle that travels with the player's head. BeginPlay fixes the bounds,
 * radius and position, then starts coroutines that choose a spot, test it with InsideGameArea and
 * take an object from a pool. Pickups the circle leaves behind come back through OnTriggerExit2D
 * and are reused at its front edge. Every placement reads the same shared state, PlayerMove for
 * the direction and SpawnCircle for the radius, so a SetNewRadius call affects the next drop of
 * each routine. Awake has to find the circle before any of this, since a missing circle counts as
 * radius 0.
 */
#include "game/Playground/Pickups/PickupSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider2D.h"
#include "framework/ObjectPool/PoolExtensionMethods.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "framework/Utils/ExtensionMethods.h"
#include "game/Playground/Effects/Follower.h"
#include "game/Playground/Pawn/Move2D.h"
#include "game/Playground/Pickups/PickupItem.h"

namespace Nemora
{

namespace
{

// Shorter vectors count as having no direction, which keeps UnitOrZero from dividing by almost
// nothing.
constexpr float DirectionEpsilon = 1e-5f;

Engine::Vector2 UnitOrZero(const Engine::Vector2& v)
{
    const float len = glm::length(v);
    return len > DirectionEpsilon ? v / len : Engine::Vector2(0.0f);
}

} // namespace

void PickupSpawner::Awake()
{
    SpawnCircle = GetComponent<Engine::CircleCollider2D>();
    if (!SpawnCircle)
        Engine::Log::Error("Unable to find the pickup spawner's circle collider!", gameObject().Name());
}

void PickupSpawner::OnEnable() { keepScale_ = StartCoroutine(KeepUnitScaleRoutine()); }

Engine::Coroutine PickupSpawner::KeepUnitScaleRoutine()
{
    // The Follower copies the head's scale onto this object after the frame's updates; undoing it
    // at the end of every frame keeps the physical circle at the radius InsideSpawner tests.
    for (;;)
    {
        co_await Engine::WaitForEndOfFrame{};
        if (transform().LocalScale() != Engine::Vector3(1.0f))
            transform().SetLocalScale(Engine::Vector3(1.0f));
    }
}

float PickupSpawner::Radius() const
{
    // With radius 0 the strict test in InsideSpawner rejects every point, and DropSpotAhead
    // collapses onto the centre.
    const Engine::CircleCollider2D* c = SpawnCircle.Get();
    return c != nullptr ? c->Radius() : 0.0f;
}

Engine::Vector2 PickupSpawner::Centre() const { return transform().Position2D(); }

bool PickupSpawner::InsideSpawner(const Engine::Vector2& Pos) const
{
    // Compares squares, so no root is needed. The edge itself is outside: with r = 10, an offset
    // of (6, 8) gives 100 < 100, which is false.
    const Engine::Vector2 d = Pos - Centre();
    const float r = Radius();
    return d.x * d.x + d.y * d.y < r * r;
}

bool PickupSpawner::InsideGameArea(const Engine::Vector2& Pos) const
{
    // The bounds are half-sizes around the world origin, and a point exactly on a bound is
    // refused.
    return std::abs(Pos.x) < GameAreaBounds.x && std::abs(Pos.y) < GameAreaBounds.y;
}

Engine::Vector2 PickupSpawner::Heading() const
{
    const Move2D* move = PlayerMove.Get();
    return move != nullptr ? UnitOrZero(move->CurrentMoveDirection) : Engine::Vector2(0.0f);
}

Engine::Vector2 PickupSpawner::DropSpotAhead() const
{
    // With the authored fractions 0.6 to 0.9 and a radius of 10, the spot lies 6 to 9 units ahead.
    // A player without a heading gets the drop at the centre.
    const float f = Engine::Random::Range(SpawnAheadRadiusFraction.x, SpawnAheadRadiusFraction.y);
    return Centre() + Heading() * Radius() * f;
}

void PickupSpawner::PlaceAtPlayer()
{
    // The Follower's target wins over PlayerMove because it is what the circle will track from
    // then on. With neither, the spawner stays where it is.
    const Engine::Transform* head = nullptr;
    if (const Follower* follower = GetComponent<Follower>())
        head = follower->Target();
    if (head == nullptr)
        if (const Move2D* move = PlayerMove.Get())
            head = &move->transform();
    if (head != nullptr)
        transform().SetPosition(head->Position() + PlayerHeadOffset);
}

void PickupSpawner::BeginPlay(Move2D* PlayerMoveToSet, float ColliderRadius, const Engine::Vector2& GameAreaSize)
{
    ConstantFoodSpawnDelay = Engine::WaitForSeconds(ConstantSpawnFoodDelaySec);
    ConstantBoostSpawnDelay = Engine::WaitForSeconds(ConstantBoostSpawnDelaySec);
    PlayerMove = PlayerMoveToSet;
    // An arena 100 units wide gives 50 - 3 = 47, so pickup spots need |x| < 47.
    GameAreaBounds = GameAreaSize / 2.0f - Engine::Vector2(ArenaEdgeMargin);
    // Must precede PlaceAtPlayer, which uses the head offset computed here, and the routines,
    // which use the radius.
    SetNewRadius(ColliderRadius);
    // The Follower only moves the circle after this frame's updates; the first drops must already
    // land around the player.
    PlaceAtPlayer();
    SpawnRandomFood();
    // The previous loops are stopped before their handles are overwritten; otherwise a repeated
    // BeginPlay would leave two of each running with no handle to the older ones.
    foodBatches_.Stop();
    boosts_.Stop();
    foodBatches_ = StartCoroutine(FoodBatchRoutine());
    boosts_ = StartCoroutine(BoostRoutine());
}

void PickupSpawner::InitFollowerComp(Engine::Transform* FollowMe)
{
    // A null target is still handed to the Follower, but the spawner itself then keeps its
    // position.
    if (Follower* follower = GetComponent<Follower>())
        follower->Follow(FollowMe, PlayerHeadOffset);
    if (FollowMe != nullptr)
        transform().SetPosition(FollowMe->Position() + PlayerHeadOffset);
}

// With PickupFOVCoef 0.5, a NewRadius of 40 gives a circle of radius 20 centred 8 units above the
// head. The Follower keeps its own offset, so it has to be updated along with PlayerHeadOffset.
void PickupSpawner::SetNewRadius(float NewRadius)
{
    if (Engine::CircleCollider2D* c = SpawnCircle.Get())
        c->SetRadius(PickupFOVCoef * NewRadius);
    PlayerHeadOffset = Engine::Vector3(0.0f, 0.2f * NewRadius, 0.0f);
    if (Follower* follower = GetComponent<Follower>())
        follower->FollowOffset = PlayerHeadOffset;
}

void PickupSpawner::SpawnFood(int n, const Engine::Vector2& c, float s)
{
    for (int i = 0; i < n; ++i)
    {
        const Engine::Vector2 p = c + s * Engine::Random::InsideUnitCircle();
        Engine::GameObject* go =
            Corvant::TheObjectPool::Get(FoodPoolTag, Engine::Vector3(p, 0.0f), Engine::Quaternion(1, 0, 0, 0), true);
        if (go == nullptr)
            continue; // an empty pool skips this one; the rest of the drop goes on
        // Show runs once the object is in position, because PickupFood::Show tests that position
        // and sends food outside the circle back to its pool. Batch food scattered past the edge
        // ends that way.
        if (PickupItem* item = go->GetComponent<PickupItem>())
            item->Show();
    }
}

void PickupSpawner::SpawnBoost(const std::string& tag, const Engine::Vector2& c)
{
    Engine::GameObject* go =
        Corvant::TheObjectPool::Get(tag, Engine::Vector3(c, 0.0f), Engine::Quaternion(1, 0, 0, 0), true);
    if (go == nullptr)
        return;
    if (PickupItem* item = go->GetComponent<PickupItem>())
        item->Show();
}

void PickupSpawner::SpawnRandomFood()
{
    const int n = Engine::Random::Range(InitialFoodAmountAround.x, InitialFoodAmountAround.y);
    StartCoroutine(FoodRingRoutine(n));
}

// Spots are measured from the head, not from the raised circle centre. An attempt that falls
// outside the arena is not retried, so a player near the edge gets a thinner ring.
Engine::Coroutine PickupSpawner::FoodRingRoutine(int n)
{
    for (int i = 0; i < n; ++i)
    {
        Engine::Vector2 v = Engine::Random::InsideUnitCircle();
        if (const Move2D* move = PlayerMove.Get())
        {
            const Engine::Vector2 p = move->transform().Position2D();
            const int z = InitialFoodFreeZoneRadiusAroundThePawn;
            // The random point supplies only the direction; the distance is drawn separately
            // between the free zone and the radius. SpawnFood then adds up to 1 unit of scatter,
            // so with a zone of 5 food can land 4 units from the head.
            if (z > 0)
                v = Engine::Random::Range(static_cast<float>(z), Radius()) * UnitOrZero(v);
            else
                v = Radius() * v;
            if (InsideGameArea(p + v))
                SpawnFood(1, p + v, 1.0f);
        }
        co_await Engine::WaitForNextFrame{};
    }
}

Engine::Coroutine PickupSpawner::FoodBatchRoutine()
{
    for (;;)
    {
        const Engine::Vector2 c = DropSpotAhead();
        // Only the batch centre is tested. A refused batch still waits the full delay before the
        // next try.
        if (InsideGameArea(c))
        {
            const int n = Engine::Random::Range(SpawnAheadAmount.x, SpawnAheadAmount.y);
            const float s = Engine::Random::Range(BatchScatterRadius.x, BatchScatterRadius.y);
            SpawnFood(n, c, s);
        }
        co_await ConstantFoodSpawnDelay;
    }
}

Engine::Coroutine PickupSpawner::BoostRoutine()
{
    for (;;)
    {
        const Engine::Vector2 c = DropSpotAhead();
        if (InsideGameArea(c) && !AvailableBoostPickups.empty())
        {
            // The upper bound is exclusive, so the index stays valid; the check for an empty list
            // above guarantees at least one choice.
            const int pick = Engine::Random::Range(0, static_cast<int>(AvailableBoostPickups.size()));
            SpawnBoost(AvailableBoostPickups[static_cast<std::size_t>(pick)], c);
        }
        co_await ConstantBoostSpawnDelay;
    }
}

void PickupSpawner::OnTriggerExit2D(Engine::Collider2D& other)
{
    if (PickupItem* item = other.GetComponent<PickupItem>())
        MovePickupAheadThePlayer(item);
}

void PickupSpawner::MovePickupAheadThePlayer(PickupItem* Item)
{
    // PickMeUp sets this flag before switching the trigger off, so the exit that causes stops here
    // and the pickup finishes its flight to the catcher.
    if (Item == nullptr || Item->bPickudUp())
        return;
    // A pickup going back to its pool, or the spawner itself switching off, also ends a contact:
    // only a shown pickup that the circle left behind is moved.
    if (!Item->gameObject().ActiveInHierarchy() || !gameObject().ActiveInHierarchy())
        return;
    const int a = Engine::Random::Range(SpawnAheadScatterAngle.x, SpawnAheadScatterAngle.y);
    const Move2D* move = PlayerMove.Get();
    const Engine::Vector2 dir = move != nullptr ? move->CurrentMoveDirection : Engine::Vector2(0.0f);
    // Turning the heading by up to 45 degrees either way spreads returning pickups along the front
    // arc. At angle 0 with heading (1, 0) and radius 10, the pickup lands 10 units right of the
    // centre. A zero heading puts it at the centre.
    const Engine::Vector2 d = UnitOrZero(Corvant::ExtensionMethods::Rotate(dir, static_cast<float>(a)));
    const Engine::Vector2 p = Centre() + Radius() * d;
    if (InsideGameArea(p))
        Item->transform().SetPosition(Engine::Vector3(p, 0.0f));
    else
        Corvant::PoolExtensionMethods::PoolDestroy(&Item->gameObject());
}

void PickupSpawner::SpawnFoodOnPoints(const std::vector<Engine::Vector2>* Positions)
{
    if (Positions == nullptr)
        return;
    StartCoroutine(FoodOnPointsRoutine(*Positions));
}

// Takes the points by value: the routine runs on over many frames, when the caller's vector may
// already be gone.
Engine::Coroutine PickupSpawner::FoodOnPointsRoutine(std::vector<Engine::Vector2> Positions)
{
    for (const Engine::Vector2& point : Positions)
    {
        // Tested when the point's turn comes, so the circle's movement since the call counts.
        // Twenty points inside take about a second.
        if (!InsideSpawner(point))
            continue;
        SpawnFood(FoodOnPawnPoint, point, FoodOnPawnPointScatterRadius);
        co_await SpawnFoodOnPointDelay;
    }
}

} // namespace Nemora
