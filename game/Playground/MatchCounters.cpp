#include "Playground/MatchCounters.h"

#include <algorithm>

#include "Core/GameObject.h"
#include "Core/World.h"
#include "Playground/Pawn/Pawn.h"
#include "Playground/Pawn/PickupCatcher.h"
#include "Playground/PawnController.h"
#include "Playground/Player/PlayerController.h"
#include "Playground/Playground.h"
#include "Playground/PlaygroundState.h"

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
        if (Pawn* worm = c->MyPawn.Get())
        {
            ++worms;
            if (PickupCatcher* catcher = worm->PickCatcher())
                catcher->EventOnItemCatch.Add(this, &MatchCounters::OnItemCatch);
        }
    }
    Worms = std::max(Worms, worms);
}

void MatchCounters::OnWormDead(PawnController* WC)
{
    ++Deaths;
    if (dynamic_cast<PlayerController*>(WC) != nullptr)
        ++PlayerDeaths;
}

void MatchCounters::OnWormRespawn(PawnController* /*WC*/) { ++Respawns; }

void MatchCounters::OnGoalEnded(bool bReached) { ++(bReached ? GoalsReached : GoalsFailed); }

void MatchCounters::OnItemCatch(PickupItem* /*Item*/) { ++PickupsEaten; }

void MatchCounters::LateUpdate()
{
    for (const Pawn* worm : GetWorld().FindObjectsOfType<Pawn>(false))
        MaxSegments = std::max(MaxSegments, static_cast<std::int64_t>(worm->Body.size()));
}

} // namespace Nemora
