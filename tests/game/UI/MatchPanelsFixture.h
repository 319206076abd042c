#pragma once
// Fixture for the match panels: the UI test world with the panel templates registered (sizes only,
// no pixels), a root game manager stand-in whose advertisement service is scripted (it answers
// whether it shows, and keeps every result callback for the test to deliver), and the panels
// instantiated under the canvas as the match screen does.

#include <cmath>
#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "game/General/RootManagerSeam.h"
#include "game/UI/Playground/MatchPanelTemplates.h"
#include "tests/engine/UI/UITestUtil.h"
#include "tests/game/General/ProfileFixture.h"

namespace MatchPanelsTest
{

class MatchPanelsFixture : public EngineTest::UITest
{
  protected:
    struct AdRequest
    {
        Nemora::EAdType type;
        std::string placement;
        Nemora::RootManagerSeam::AdResult result;
    };

    MatchPanelsFixture()
    {
        Nemora::RegisterMatchPanelTemplates(world->GetService<Engine::Assets>(), Nemora::MatchPanelArtOptions{false});
        GameTest::StandInRootManager(*world, std::make_shared<Corvant::ItemStore>());
        Nemora::RootManagerSeam& root = Nemora::RootManagerSeam::Of(*world);
        root.bPresent = true;
        root.Ads = [this](Nemora::EAdType type, Engine::GameObject*, Nemora::RootManagerSeam::AdResult result,
                          const std::string& placement)
        {
            requests.push_back(AdRequest{type, placement, std::move(result)});
            return bAdAvailable;
        };
    }

    template <class T> T* Spawn(const char* address)
    {
        Engine::GameObject* go = world->GetService<Engine::Assets>().Instantiate(address, &Root().transform());
        return go ? go->GetComponent<T>() : nullptr;
    }
    void Advance(float seconds) { Tick(static_cast<int>(std::lround(seconds / Dt))); }
    // Delivers the result of the n-th advertisement request.
    void Deliver(std::size_t n, bool bSuccess)
    {
        ASSERT_LT(n, requests.size());
        requests[n].result(bSuccess);
    }

    bool bAdAvailable = true;
    std::vector<AdRequest> requests;
};

} // namespace MatchPanelsTest
