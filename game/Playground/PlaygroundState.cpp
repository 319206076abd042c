/*
 * Broadcasts the move switch to a match's controllers, finds a controller by its worm's ID, and
 * counts match time. Nothing here removes an entry, so indices into the list stay stable for the
 * whole match.
 */
#include "game/Playground/PlaygroundState.h"

#include "engine/Core/Log.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/PawnController.h"
#include "game/Playground/Player/PlayerController.h"

namespace Nemora
{

void PlaygroundState::ToggleMove(bool bOn)
{
    // A copy: a controller's reaction must not invalidate the walk.
    const std::vector<Engine::Ref<PawnController>> controllers = AllControllers;
    for (const Engine::Ref<PawnController>& c : controllers)
        if (PawnController* controller = c.Get())
            controller->ToggleMove(bOn);
}

void PlaygroundState::AddController(PawnController* WC)
{
    if (WC == nullptr)
        return;
    // Listed before the type check, so a refused second player controller still gets ToggleMove.
    AllControllers.emplace_back(WC);
    if (auto* player = dynamic_cast<PlayerController*>(WC))
    {
        if (!PController)
            PController = Engine::Ref<PlayerController>(player);
        else
            Engine::Log::Error("Player controller is already set!");
    }
}

PawnController* PlaygroundState::GetController(int ID) const
{
    for (const Engine::Ref<PawnController>& c : AllControllers)
        if (PawnController* controller = c.Get())
            if (const Pawn* worm = controller->MyPawn.Get(); worm != nullptr && worm->ID == ID)
                return controller;
    return nullptr;
}

void PlaygroundState::Update(float DeltaTime)
{
    // Clearing bRunning freezes the clock without resetting it: 12 s stays 12 s until the flag is
    // set again.
    if (bRunning)
        ElapsedGameActiveTime += DeltaTime;
}

} // namespace Nemora
