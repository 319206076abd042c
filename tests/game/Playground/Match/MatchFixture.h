#pragma once
// A whole arena for match tests: a configuration holder with a goal generator and chosen worm
// count, the worm templates, and the real "Playground" scene build. Ticks until the match runs.
#include <functional>
#include <memory>

#include "Configs/Configs.h"
#include "Configs/GeneralConfigSO.h"
#include "Configs/PlaygroundConfigSO.h"
#include "Configs/WormPointsSO.h"
#include "Core/World.h"
#include "Playground/Pawn/Pawn.h"
#include "Playground/Pawn/PawnTemplates.h"
#include "Playground/Player/PlayerController.h"
#include "Playground/Playground.h"
#include "Playground/PlaygroundEnvironment.h"
#include "Playground/PlaygroundScene.h"
#include "Playground/PlaygroundState.h"
#include "UI/Playground/UIPlayground.h"
#include "engine/EngineTestUtil.h"

namespace NemoraTest
{

class MatchTest : public EngineTest::WorldTest
{
protected:
    void Build(bool bRegisterPlayer = true, int GoalTime = 30)
    {
        world->BeginBuild();
        auto* configs = world->CreateGameObject("Configs")->AddComponent<Nemora::Configs>();
        configs->PlayConfig = std::make_shared<Nemora::PlaygroundConfigSO>();
        configs->PlayConfig->WormCount = 1;
        configs->GeneralConfig = std::make_shared<Nemora::GeneralConfigSO>();
        configs->GeneralConfig->AvailableBoosts = {"SpeedUp"};
        configs->GeneralConfig->BaseTime = GoalTime;
        world->EndBuild();
        if (bRegisterPlayer)
            Nemora::RegisterPlaygroundScene(*world);
        else
        {
            world->GetScenes().Register("Playground", [](Engine::World& w) { Nemora::PlaygroundScene::Build(w); });
            const Engine::Prefab worm = Nemora::PawnTemplates::Worm();
            world->GetAssets().RegisterPrefab(worm.address, worm.name, worm.build);
        }
        world->BeginBuild();
        Nemora::PlaygroundScene::Build(*world);
        world->EndBuild();
        Tick(10);
    }
    Nemora::Playground& Game() { return *Nemora::Playground::I(); }
    Nemora::PlaygroundState& State() { return *Game().NState; }
    Nemora::PlayerController& Player() { return *State().PController.Get(); }
    Nemora::Pawn& PlayerWorm() { return *Player().MyPawn.Get(); }
    Nemora::UIPlayground& Screen() { return *Game().PlaygroundUI.Get(); }
    // The player's head into the left border: a death on the next physics pass.
    void KillPlayer()
    {
        const Engine::Vector2 size = Game().Env->Size;
        PlayerWorm().SetPOS(Engine::Vector3(-size.x / 2.0f, 0.0f, 0.0f));
        Tick();
    }
    void Finish()
    {
        PlayerWorm().SetPOS(world->FindByName("Station")->transform().Position());
        Tick();
    }
    // Ends the match as a win (at the station) or a loss whose revive offer DeclineRevive answers,
    // then waits for the results.
    void EndMatch(bool bWin, const std::function<void()>& DeclineRevive)
    {
        if (bWin)
            Finish();
        else
        {
            KillPlayer();
            Tick(64);
            DeclineRevive();
        }
        Tick(64);
    }
};

} // namespace NemoraTest
