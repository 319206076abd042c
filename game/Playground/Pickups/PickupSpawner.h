#pragma once
// Keeps the arena stocked around the player only. The spawner's object carries a circular trigger
// (the circle) and a Follower that keeps it at the player's head plus PlayerHeadOffset. BeginPlay
// starts it for a match: a ring of food around the head, a food batch ahead of the player every
// ConstantSpawnFoodDelaySec and a boost every ConstantBoostSpawnDelaySec for as long as the object
// is active. A pickup leaving the circle is moved to its front edge (or back to its pool when that
// spot is outside the arena), and a dead worm's footprint turns into food where it lies inside the
// circle. Pickups are never placed within 3 units of the arena's edge (strict bounds).
//
// Contract: the circle's radius r is the radius last set by SetNewRadius, in world units, whatever
// scale the Follower copies from the head. A pool that hands out nothing skips that one pickup.
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Math.h"

namespace Engine
{
class CircleCollider2D;
class Transform;
} // namespace Engine

namespace Nemora
{

class Move2D;
class PickupItem;

class PickupSpawner : public Engine::Component
{
public:
    static constexpr const char* FoodPoolTag = "Pickup_Food";
    static constexpr float ArenaEdgeMargin = 3.0f;

    Engine::Vector3 PlayerHeadOffset{0.0f}; // circle centre relative to the head, world axes
    float PickupFOVCoef = 0.5f;             // circle radius per unit of camera aim
    int InitialFoodFreeZoneRadiusAroundThePawn = 5;
    glm::ivec2 InitialFoodAmountAround{0, 0}; // ring food count, [x, y)
    int FoodOnPawnPoint = 2;
    float FoodOnPawnPointScatterRadius = 1.0f;
    glm::ivec2 SpawnAheadScatterAngle{0, 0};          // whole degrees, [x, y)
    Engine::Vector2 SpawnAheadRadiusFraction{0.0f};   // [x, y]
    glm::ivec2 SpawnAheadAmount{0, 0};                // batch food count, [x, y)
    Engine::Vector2 BatchScatterRadius{0.0f};         // [x, y]
    std::vector<std::string> AvailableBoostPickups;   // boost pool tags
    Engine::Vector2 GameAreaBounds{0.0f};             // half-size where pickups may go
    Engine::Ref<Move2D> PlayerMove;
    Engine::Ref<Engine::CircleCollider2D> SpawnCircle; // found on creation
    float ConstantSpawnFoodDelaySec = 0.5f;
    float ConstantBoostSpawnDelaySec = 5.0f;
    Engine::WaitForSeconds ConstantFoodSpawnDelay{0.5f};
    Engine::WaitForSeconds ConstantBoostSpawnDelay{5.0f};
    Engine::WaitForSeconds SpawnFoodOnPointDelay{0.05f};

    // Once per match: keeps the player's head movement, sets the arena bounds and the circle, places
    // the spawner at the head, scatters the ring and starts the batch and boost routines.
    void BeginPlay(Move2D* PlayerMoveToSet, float ColliderRadius, const Engine::Vector2& GameAreaSize);
    // The Follower follows FollowMe with PlayerHeadOffset; the spawner moves there at once.
    void InitFollowerComp(Engine::Transform* FollowMe);
    // Circle radius PickupFOVCoef x NewRadius, centre 0.2 x NewRadius above the head.
    void SetNewRadius(float NewRadius);
    // The food ring around the player's head, one attempt a frame.
    void SpawnRandomFood();
    // A dead worm's footprint into food: FoodOnPawnPoint food at each point inside the circle, one
    // point every 0.05 s; points outside are skipped without a wait. Null: nothing.
    void SpawnFoodOnPoints(const std::vector<Engine::Vector2>* Positions);
    void SpawnFoodOnPoints(const std::vector<Engine::Vector2>& Positions) { SpawnFoodOnPoints(&Positions); }

    bool InsideSpawner(const Engine::Vector2& Pos) const;
    bool InsideGameArea(const Engine::Vector2& Pos) const;
    float Radius() const;
    Engine::Vector2 Centre() const;

    void Awake() override;
    void OnEnable() override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

private:
    Engine::Vector2 Heading() const;
    // Straight ahead of the centre at a random fraction of the radius (batches and boosts).
    Engine::Vector2 DropSpotAhead() const;
    void PlaceAtPlayer();
    void SpawnFood(int n, const Engine::Vector2& c, float s);
    void SpawnBoost(const std::string& tag, const Engine::Vector2& c);
    void MovePickupAheadThePlayer(PickupItem* Item);

    Engine::Coroutine FoodRingRoutine(int n);
    Engine::Coroutine FoodBatchRoutine();
    Engine::Coroutine BoostRoutine();
    Engine::Coroutine FoodOnPointsRoutine(std::vector<Engine::Vector2> Positions);
    Engine::Coroutine KeepUnitScaleRoutine();

    Engine::RoutineHandle foodBatches_;
    Engine::RoutineHandle boosts_;
    Engine::RoutineHandle keepScale_;
};

} // namespace Nemora
