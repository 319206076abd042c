/*
 * Registers a scene that builds the arena and then adds one director object to it. The director
 * runs in the late update: it waits for a running match, writes the camera's field of view, and
 * then fires its freeze and score on the player's worm a single time. It looks up game, camera and
 * player afresh on each pass, so a missing one delays its work and stops nothing.
 */
#include "MatchCloseUpScene.h"

#include "Core/Component.h"
#include "Core/Time.h"
#include "Core/World.h"
#include "Playground/Camera/PlaygroundCameraController.h"
#include "Playground/Pawn/Pawn.h"
#include "Playground/Player/PlayerController.h"
#include "Playground/Playground.h"
#include "Playground/PlaygroundScene.h"
#include "Playground/PlaygroundState.h"

namespace NemoraApp
{

namespace
{
// Holds the close-up and plays the scene's two events on the player's worm.
class CloseUpDirector : public Engine::Component
{
  public:
    void LateUpdate() override
    {
        Nemora::Playground* game = Nemora::Playground::I();
        if (game == nullptr || !game->NState || !game->NState->bRunning)
            return;
        // Comes before the bDone_ check, so the narrow view is written again on each pass, even
        // after the events have fired.
        if (Nemora::PlaygroundCameraController* cam = game->CamController.Get())
            cam->AIMFOV = CloseUpFieldOfView;
        const Nemora::PlayerController* player = game->NState->PController.Get();
        Nemora::Pawn* worm = player != nullptr ? player->MyPawn.Get() : nullptr;
        if (worm == nullptr || bDone_ || Engine::Time::TimeSinceLevelLoad() < CloseUpEventsAt)
            return;
        // Set only once a worm has been found, so a worm that appears after CloseUpEventsAt still
        // gets both events on a later frame.
        bDone_ = true;
        worm->ApplyEffect("Freeze");
        worm->UpdateScore(CloseUpGain);
    }

  private:
    bool bDone_ = false;
};
} // namespace

void RegisterMatchCloseUpScene(Engine::World& World)
{
    World.GetScenes().Register(MatchCloseUpSceneName,
                               [](Engine::World& w)
                               {
                                   Nemora::PlaygroundScene::Build(w);
                                   w.CreateGameObject("CloseUpDirector")->AddComponent<CloseUpDirector>();
                               });
}

} // namespace NemoraApp
