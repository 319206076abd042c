/*
 * Gathers its numbers in two ways. Update watches for a new arena and Bind subscribes to its
 * events, whose handlers add up the totals; LateUpdate instead samples the worms and the food pool
 * each frame for the peaks. OnMatchStarted is also the second stage of binding, since the
 * controllers and catchers it subscribes to belong to the match and not to the arena's game mode.
 */
#include "game/Playground/MatchCounters.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "game/Playground/AI/AIController.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Pawn/PickupCatcher.h"
#include "game/Playground/PawnController.h"
#include "game/Playground/Pickups/PickupSpawner.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundState.h"

namespace Nemora
{

MatchCounters& MatchCounters::Ensure(Engine::World& World)
{
    if (MatchCounters* existing = Find(World))
        return *existing;
    Engine::GameObject* go = World.CreateGameObject("MatchCounters");
    World.KeepAcrossScenes(go);
    return *go->AddComponent<MatchCounters>();
}

MatchCounters* MatchCounters::Find(Engine::World& World) { return World.FindObjectOfType<MatchCounters>(true); }

void MatchCounters::Update()
{
    if (!Playground::Exist())
        return;
    Playground* game = Playground::I();
    // Tied to a change of arena, so the handlers are not added to the same game mode frame after
    // frame.
    if (!Bound.Is(game))
        Bind(*game);
}

void MatchCounters::Bind(Playground& Game)
{
    Bound = Engine::Ref<Playground>(&Game);
    Game.EventOnMatchStarted.Add(this, &MatchCounters::OnMatchStarted);
    Game.EventOnWormRespawn.Add(this, &MatchCounters::OnWormRespawn);
    Game.EventOnGoalEnded.Add(this, &MatchCounters::OnGoalEnded);
    // A match that started before this frame is bound now.
    if (Game.NState)
        OnMatchStarted(Game.NState.get());
}

void MatchCounters::OnMatchStarted(PlaygroundState* State)
{
    if (State == nullptr)
        return;
    ++MatchesStarted;
    std::int64_t worms = 0;
    for (const Engine::Ref<PawnController>& ref : State->AllControllers)
    {
        PawnController* c = ref.Get();
        if (c == nullptr)
            continue;
        c->EventOnWormDead.Add(this, &MatchCounters::OnWormDead);
        auto* ai = dynamic_cast<AIController*>(c);
        if (ai != nullptr)
            ai->EventOnUseBoost.Add(this, &MatchCounters::OnAIUseBoost);
        if (Pawn* worm = c->MyPawn.Get())
        {
            ++worms;
            if (PickupCatcher* catcher = worm->PickCatcher())
            {
                // A computer worm's catcher gets both handlers, so one pickup of its raises
                // PickupsEaten and AIPickupsEaten together; the two must not be summed.
                catcher->EventOnItemCatch.Add(this, &MatchCounters::OnItemCatch);
                if (ai != nullptr)
                    catcher->EventOnItemCatch.Add(this, &MatchCounters::OnAIItemCatch);
            }
        }
    }
    // A maximum over matches and not a sum: 8 worms in one match and 6 in the next leave 8.
    Worms = std::max(Worms, worms);
}

void MatchCounters::OnWormDead(PawnController* WC)
{
    ++Deaths;
    if (dynamic_cast<PlayerController*>(WC) != nullptr)
        ++PlayerDeaths;
}

void MatchCounters::OnWormRespawn(PawnController* /*WC*/) { ++Respawns; }

// The conditional yields the counter itself and not a copy of its value, so the increment lands in
// the chosen field.
void MatchCounters::OnGoalEnded(bool bReached) { ++(bReached ? GoalsReached : GoalsFailed); }

void MatchCounters::OnItemCatch(PickupItem* /*Item*/) { ++PickupsEaten; }

void MatchCounters::OnAIItemCatch(PickupItem* /*Item*/) { ++AIPickupsEaten; }

void MatchCounters::OnAIUseBoost(AIController* /*WC*/, std::string /*Boost*/) { ++AIBoostsUsed; }

void MatchCounters::LateUpdate()
{
    // The match's own list of controllers, not a search of every component: this runs each frame.
    const Playground* game = Bound.Get();
    if (game != nullptr && game->NState)
        for (const Engine::Ref<PawnController>& ref : game->NState->AllControllers)
        {
            const PawnController* controller = ref.Get();
            const Pawn* worm = controller != nullptr ? controller->MyPawn.Get() : nullptr;
            // Worms whose object is inactive are left out of the length peaks.
            if (worm == nullptr || !worm->gameObject().ActiveInHierarchy())
                continue;
            const auto segments = static_cast<std::int64_t>(worm->Body.size());
            MaxSegments = std::max(MaxSegments, segments);
            // ID 0 is the player's worm, whose length counts towards both peaks.
            if (worm->ID == 0)
                PlayerMaxSegments = std::max(PlayerMaxSegments, segments);
        }
    // Reached without a bound match too, because the food peak depends on the pool alone.
    if (!Corvant::TheObjectPool::Exist())
        return;
    if (const Corvant::TheObjectPool::GOPool* food =
            Corvant::TheObjectPool::I()->FindPool(PickupSpawner::FoodPoolTag))
    {
        std::int64_t alive = 0;
        // Only references that still resolve are counted, which is why the list's size is not
        // used.
        for (const auto& slot : food->ObjectsInUse)
            if (slot.Get() != nullptr)
                ++alive;
        MaxFoodAlive = std::max(MaxFoodAlive, alive);
    }
}

} // namespace Nemora
