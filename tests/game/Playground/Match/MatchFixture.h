#pragma once
// A whole arena for match tests: a configuration holder with a goal generator and chosen worm
// count, the worm templates, and the real "Playground" scene build. Ticks until the match runs.
#include <functional>
#include <memory>
#include <string>

#include "engine/Assets/Assets.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "game/Configs/Configs.h"
#include "game/Configs/GeneralConfigSO.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/Configs/WormPointsSO.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Pawn/PawnTemplates.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundEnvironment.h"
#include "game/Playground/PlaygroundScene.h"
#include "game/Playground/PlaygroundState.h"
#include "game/UI/Loading/UILoaderBetween.h"
#include "game/UI/Playground/UIPlayground.h"
#include "tests/engine/EngineTestUtil.h"

namespace NemoraTest
{

// Records what the match asks of the screen's panels and keeps their callbacks.
struct Panels
{
    int revives = 0;
    Nemora::UIPlayground::ResultCallback revive;
    int results = 0;
    bool lastWin = false;
    int lastScore = -1;
    Nemora::UIPlayground::ResultCallback exit;
    int goals = 0;
    Nemora::UIPlayground::CloseCallback close;

    void Plug(Nemora::UIPlayground& ui)
    {
        ui.RevivePanel = [this](Nemora::UIPlayground::ResultCallback cb)
        {
            ++revives;
            revive = std::move(cb);
            return true;
        };
        ui.ResultsPanel = [this](bool bWin, int score, Nemora::UIPlayground::ResultCallback cb)
        {
            ++results;
            lastWin = bWin;
            lastScore = score;
            exit = std::move(cb);
            return true;
        };
        ui.GoalResultPanel =
            [this](const std::shared_ptr<Nemora::Task>&, Nemora::UIPlayground::CloseCallback cb)
        {
            ++goals;
            close = std::move(cb);
            return true;
        };
    }
};

class MatchTest : public EngineTest::WorldTest
{
protected:
    void Build(bool bRegisterPlayer = true, int GoalTime = 30,
               const std::function<void(Nemora::PlaygroundConfigSO&)>& Tune = {})
    {
        world->BeginBuild();
        auto* configs = world->CreateGameObject("Configs")->AddComponent<Nemora::Configs>();
        configs->PlayConfig = std::make_shared<Nemora::PlaygroundConfigSO>();
        configs->PlayConfig->WormCount = 1;
        configs->GeneralConfig = std::make_shared<Nemora::GeneralConfigSO>();
        configs->GeneralConfig->AvailableBoosts = {"SpeedUp"};
        configs->GeneralConfig->BaseTime = GoalTime;
        if (Tune)
            Tune(*configs->PlayConfig);
        world->EndBuild();
        if (bRegisterPlayer)
            Nemora::RegisterPlaygroundScene(*world);
        else
        {
            world->GetScenes().Register("Playground", [](Engine::World& w) { Nemora::PlaygroundScene::Build(w); });
            const Engine::Prefab worm = Nemora::PawnTemplates::Worm();
            world->GetService<Engine::Assets>().RegisterPrefab(worm.address, worm.name, worm.build);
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
    // A player's tap on a button: press at its centre, release a frame later.
    void Tap(const Engine::UI::Button* Button)
    {
        ASSERT_NE(Button, nullptr);
        const Engine::Vector2 at = Engine::UI::RectTransform::Of(Button->gameObject()).WorldRect().Center();
        world->GetService<Engine::InputState>().PointerDown(at);
        Tick();
        world->GetService<Engine::InputState>().PointerUp(at);
        Tick();
    }
    bool CurtainUp() { return Screen().Loader && Screen().Loader->gameObject().ActiveInHierarchy(); }
    // After an exit: the curtain covers the arena and nothing loads until it is up (half a
    // second); then the arena is torn down and the next scene built. Answers that scene.
    std::string SceneAfterCurtain()
    {
        EXPECT_TRUE(CurtainUp()) << "the curtain comes down over the arena";
        EXPECT_EQ(world->GetScenes().PendingLoad(), "") << "nothing loads before the curtain is up";
        const Engine::Ref<Nemora::Playground> old(&Game());
        Tick(31);
        EXPECT_TRUE(old) << "still fading in";
        Tick();
        EXPECT_FALSE(old) << "the arena was torn down";
        return world->GetScenes().ActiveSceneName();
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
