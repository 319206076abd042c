#pragma once
// The state of one match, made by the match set-up and then owned by the arena's game mode: the
// level index at set-up, the player's controller, every controller in set-up order (index 0 the
// player's when its template loaded), the running flag and the match clock. The HUD reads it.
// Controllers are held by reference and may be gone; every operation skips missing ones.
#include <vector>

#include "engine/Core/Object.h"

namespace Nemora
{

class PawnController;
class PlayerController;

class PlaygroundState
{
public:
    int LevelIndex = 0;
    Engine::Ref<PlayerController> PController;
    std::vector<Engine::Ref<PawnController>> AllControllers;
    bool bRunning = false;
    float ElapsedGameActiveTime = 0.0f;

    // Every controller's ToggleMove(bOn), in list order.
    void ToggleMove(bool bOn);
    // Appends the controller; the first player controller becomes PController, a second one logs
    // "Player controller is already set!" and stays in the list only. Nothing for none.
    void AddController(PawnController* WC);
    // The first controller whose worm exists and has that ID, or none.
    PawnController* GetController(int ID) const;
    void Update(float DeltaTime);
};

} // namespace Nemora
