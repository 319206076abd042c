#pragma once
// Fixture for the match panels: the UI test world with the panel templates registered (sizes only,
// no pixels), a root game manager stand-in, the advertisement facade with a scripted driver (it
// answers whether it has an advertisement to show), and the panels instantiated under the canvas
// as the match screen does. Every advertisement the facade starts is recorded with its requester's
// callback, and the facade is left idle again at once, so a test can play each result itself, in
// any order, also late and twice: the panels' own guards are what these tests look at.

#include <cmath>
#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "game/UI/Playground/MatchPanelTemplates.h"
#include "tests/engine/UI/UITestUtil.h"
#include "tests/services/Ostrel/ScriptedMediationDriver.h"
#include "tests/game/General/ProfileFixture.h"

namespace MatchPanelsTest
{

class MatchPanelsFixture : public EngineTest::UITest
{
  protected:
    struct AdRequest
    {
        Ostrel::EAdType type;
        std::string placement;
        Ostrel::AdsManager::ResultCallback result;
    };

    MatchPanelsFixture()
    {
        Nemora::RegisterMatchPanelTemplates(world->GetService<Engine::Assets>(), Nemora::MatchPanelArtOptions{false});
        GameTest::StandInRootManager(*world, std::make_shared<Corvant::ItemStore>());
        ads.Install(*world);
        ads.Facade->OnAdStarted.Add([this](const Ostrel::AdsManager::AdInfoPtr& info) {
            Ostrel::AdsManager& facade = *ads.Facade;
            requests.push_back(AdRequest{info->AdType, info->Placement, facade.CallbackPending});
            facade.CallbackPending = nullptr;
            facade.AdsInstigatorObj.Reset();
            facade.CurrentAdInfo.reset();
        });
        Tick();
    }

    template <class T> T* Spawn(const char* address)
    {
        Engine::GameObject* go = world->GetService<Engine::Assets>().Instantiate(address, &Root().transform());
        return go ? go->GetComponent<T>() : nullptr;
    }
    void Advance(float seconds) { Tick(static_cast<int>(std::lround(seconds / Dt))); }
    // Whether the facade has an advertisement (rewarded, or the interstitial standing in) to show.
    void SetAdAvailable(bool bAvailable)
    {
        ads.Driver->bRewardedReady = bAvailable;
        ads.Driver->bInterReady = bAvailable;
    }
    // Delivers the result of the n-th advertisement request.
    void Deliver(std::size_t n, bool bSuccess)
    {
        ASSERT_LT(n, requests.size());
        if (requests[n].result)
            requests[n].result(bSuccess);
    }

    OstrelTest::AdsRig ads;
    std::vector<AdRequest> requests;
};

} // namespace MatchPanelsTest
