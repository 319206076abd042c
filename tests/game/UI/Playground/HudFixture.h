#pragma once
// The arena as the headless runner builds it (shipped configuration: twelve worms, the real effect
// table and goals) with its HUD, ticked until the match runs. Tests that need a root game manager
// or a profile set them up before Start.
#include <memory>

#include "engine/Assets/Assets.h"
#include "engine/Core/World.h"
#include "framework/General/Items/ItemStore.h"
#include "game/Playground/Effects/EffectBase.h"
#include "game/Playground/Effects/EffectsController.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundEnvironment.h"
#include "game/Playground/PlaygroundScene.h"
#include "game/Playground/PlaygroundState.h"
#include "game/UI/Loading/UILoaderBetween.h"
#include "game/UI/Playground/UIPlayground.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/game/General/ProfileFixture.h"

namespace NemoraTest
{

class HudTest : public EngineTest::WorldTest
{
  protected:
    void Start()
    {
        world->GetService<Engine::Assets>().SetRoot(NEMORA_TEST_ASSETS_DIR);
        Nemora::GameSceneOptions options;
        options.bHeadless = true;
        Nemora::RegisterGameScenes(*world, options);
        ASSERT_TRUE(world->LoadSceneNow("Playground"));
        for (int i = 0; i < 120 && !(Nemora::Playground::Exist() && Game().NState && State().bRunning); ++i)
            Tick();
        ASSERT_TRUE(Game().NState && State().bRunning);
        // The curtain clears half a second after the match is set up; touches reach the HUD then.
        for (int i = 0; i < 120 && Screen().Loader && Screen().Loader->gameObject().ActiveSelf(); ++i)
            Tick();
        ASSERT_FALSE(Screen().Loader && Screen().Loader->gameObject().ActiveSelf());
    }
    // A root game manager with a profile holding these power-ups, in this order.
    std::shared_ptr<Corvant::ItemStore>
    GiveProfile(std::initializer_list<std::pair<const char*, int>> Powerups)
    {
        auto stock = std::make_shared<Corvant::ItemStore>();
        for (const auto& [uid, amount] : Powerups)
            stock->Add(Corvant::Item("Powerup", uid, amount));
        GameTest::StandInRootManager(*world, stock, "Wiggler");
        return stock;
    }
    void TickSeconds(float Seconds) { Tick(static_cast<int>(Seconds / Dt)); }

    Nemora::Playground& Game() { return *Nemora::Playground::I(); }
    Nemora::PlaygroundState& State() { return *Game().NState; }
    Nemora::PlayerController& Player() { return *State().PController.Get(); }
    Nemora::Pawn& PlayerWorm() { return *Player().MyPawn.Get(); }
    Nemora::UIPlayground& Screen() { return *Game().PlaygroundUI.Get(); }
    // Whether the player's worm runs an effect of this identifier.
    bool Runs(const char* UID)
    {
        for (const auto& effect : PlayerWorm().Effects->AllEffects)
            if (effect->UID() == UID)
                return true;
        return false;
    }
};

} // namespace NemoraTest
