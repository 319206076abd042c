#pragma once
// What happened over a whole run of matches, counted from the game's own events: worms in the
// arena (the most in any match), deaths, the player's deaths, respawns (computer worms coming back
// and the player's revivals), pickups eaten (and how many of them by computer worms), boosts the
// computer worms spent, points goals reached and failed, the longest worm seen and the player's
// longest (segments), and the most food lying in the arena at once (the food pool's objects in use). Lives on an object kept across scene switches, so replays add up; it binds to
// each arena's game mode as that appears. The headless runner reads it at the end (Find).
#include <cstdint>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Engine
{
class World;
}

namespace Nemora
{

class Playground;
class PlaygroundState;
class PawnController;
class PickupItem;
class AIController;

class MatchCounters : public Engine::Component
{
public:
    std::int64_t Worms = 0;
    std::int64_t Deaths = 0;
    std::int64_t PlayerDeaths = 0;
    std::int64_t Respawns = 0;
    std::int64_t PickupsEaten = 0;
    std::int64_t GoalsReached = 0;
    std::int64_t GoalsFailed = 0;
    std::int64_t MaxSegments = 0;
    std::int64_t MatchesStarted = 0;
    std::int64_t AIPickupsEaten = 0;
    std::int64_t AIBoostsUsed = 0;
    std::int64_t PlayerMaxSegments = 0;
    std::int64_t MaxFoodAlive = 0;

    // The run's counters, made (kept across scenes) when there are none.
    static MatchCounters& Ensure(Engine::World& World);
    // The run's counters, or none.
    static MatchCounters* Find(Engine::World& World);

    void Update() override;
    void LateUpdate() override;

private:
    void Bind(Playground& Game);
    void OnMatchStarted(PlaygroundState* State);
    void OnWormDead(PawnController* WC);
    void OnWormRespawn(PawnController* WC);
    void OnGoalEnded(bool bReached);
    void OnItemCatch(PickupItem* Item);
    void OnAIItemCatch(PickupItem* Item);
    void OnAIUseBoost(AIController* WC, std::string Boost);

    Engine::Ref<Playground> Bound;
};

} // namespace Nemora
