/*
 * Registers a scene that builds the arena and adds a director, which works in LateUpdate and does
 * nothing until the match is running. From then on it writes the field of view every frame, while
 * the freeze and the score gain happen a single time, guarded by a flag.
 */
#include "showcase/MatchCloseUpScene.h"

#include "engine/Core/Component.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "game/Playground/Camera/PlaygroundCameraController.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundScene.h"
#include "game/Playground/PlaygroundState.h"

namespace Showcase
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
        // Repeated every running frame, so a different value written elsewhere lasts only until
        // the next LateUpdate.
        if (Nemora::PlaygroundCameraController* cam = game->CamController.Get())
            cam->AIMFOV = CloseUpFieldOfView;
        const Nemora::PlayerController* player = game->NState->PController.Get();
        Nemora::Pawn* worm = player != nullptr ? player->MyPawn.Get() : nullptr;
        // The time is a lower bound: if the worm first appears at 3.0 seconds, past the 2.5 of
        // CloseUpEventsAt, the events fire in that frame, because bDone_ is set only once there is
        // a worm.
        if (worm == nullptr || bDone_ || Engine::Time::TimeSinceLevelLoad() < CloseUpEventsAt)
            return;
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

} // namespace Showcase
