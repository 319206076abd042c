#pragma once
// The arena as the headless runner builds it (shipped configuration: twelve worms, the real effect
// table and goals) with its HUD, ticked until the match runs. Tests that need a root game manager
// or a profile set them up before Start.
#include <memory>

#include "Core/World.h"
#include "General/GameRootSeam.h"
#include "General/Items/ItemStore.h"
#include "Playground/Effects/EffectBase.h"
#include "Playground/Effects/EffectsController.h"
#include "Playground/Pawn/Pawn.h"
#include "Playground/Player/PlayerController.h"
#include "Playground/Playground.h"
#include "Playground/PlaygroundEnvironment.h"
#include "Playground/PlaygroundScene.h"
#include "Playground/PlaygroundState.h"
#include "UI/Loading/UILoaderBetween.h"
#include "UI/Playground/HudProfileSeam.h"
#include "UI/Playground/UIPlayground.h"
#include "engine/EngineTestUtil.h"

namespace NemoraTest
{

class HudTest : public EngineTest::WorldTest
{
  protected:
    void Start()
    {
        world->GetAssets().SetRoot(NEMORA_TEST_ASSETS_DIR);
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
        Nemora::GameRootSeam::Of(*world).bPresent = true;
        Nemora::HudProfileSeam& profile = Nemora::HudProfileSeam::Of(*world);
        profile.PlayerName = "Wiggler";
        profile.Inventory = std::make_shared<Corvant::ItemStore>();
        for (const auto& [uid, amount] : Powerups)
            profile.Inventory->Add(Corvant::Item("Powerup", uid, amount));
        return profile.Inventory;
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
