/*
 * Runs NGame::ShowAD through a table of ad types and readiness states, each row on a fresh world,
 * and compares the returned answer, the placement started and the callback results. An ad that was
 * started is ended through the scripted driver before the callback is checked. A second test
 * checks that the object of the root manager is kept across scenes.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "game/General/NGame.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/services/Ostrel/ScriptedMediationDriver.h"

namespace
{
using Ostrel::EAdType;

class NGameShowADTest : public EngineTest::WorldTest
{
};

TEST_F(NGameShowADTest, ShowADAnswersWhetherAnAdvertisementIsShownAndCallsBackOnlyThen)
{
    struct Case
    {
        EAdType type;
        bool bFacade, bRewardedReady, bInterReady, bCoolingDown;
        bool bAnswer;
        const char* placement; // started, when one is
    };
    // A rewarded request with no rewarded ad ready falls back to an interstitial and marks the
    // placement, so "revive" is started as "revive_i". A plain INTER request gets no such fallback
    // and is refused during the cooldown, even with both kinds ready.
    const Case cases[] = {
        {EAdType::REWARDED, true, true, true, false, true, "revive"},
        {EAdType::REWARDED, true, false, true, true, true, "revive_i"}, // the substitute ignores the cooldown
        {EAdType::REWARDED, true, false, false, false, false, nullptr},
        {EAdType::REWARDED, false, false, false, false, false, nullptr},
        {EAdType::INTER, true, false, true, false, true, "revive"},
        {EAdType::INTER, true, true, true, true, false, nullptr},
        {EAdType::INTER, true, true, false, false, false, nullptr},
        {EAdType::BANNER, true, true, true, false, false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << c.bFacade << c.bRewardedReady << c.bInterReady
                                        << c.bCoolingDown);
        world = std::make_unique<Engine::World>();
        OstrelTest::AdsRig ads;
        if (c.bFacade)
            ads.Install(*world, c.bRewardedReady, c.bInterReady);
        Tick(1);
        if (c.bCoolingDown)
            Ostrel::AdsManager::RestartInterstitialCooldown();
        Engine::GameObject* requester = world->CreateGameObject("Panel");
        std::vector<bool> results;
        const bool answer = Nemora::NGame::ShowAD(c.type, requester, [&](bool b) { results.push_back(b); }, "revive");
        EXPECT_EQ(answer, c.bAnswer);
        // The checks below read the rig's placements and driver, so a row without the rig compares
        // the answer alone.
        if (!c.bFacade)
            continue;
        EXPECT_EQ(ads.Placements, c.placement ? std::vector<std::string>{c.placement} : std::vector<std::string>{});
        if (c.bAnswer)
        {
            // The interstitial substitute is closed with Dismiss like any INTER, although the
            // request was for a rewarded ad.
            if (ads.Placements[0] == "revive" && c.type == EAdType::REWARDED)
                ads.Driver->Finish(true);
            else
                ads.Driver->Dismiss();
        }
        EXPECT_EQ(results, c.bAnswer ? std::vector<bool>{true} : std::vector<bool>{}) << "no callback without a show";
    }
}

TEST_F(NGameShowADTest, TheRootManagerIsKeptAcrossScenes)
{
    Nemora::NGame* game = Nemora::NGame::I();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->gameObject().IsKeptAcrossScenes());
}

} // namespace
