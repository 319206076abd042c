#pragma once
// The root game manager, kept across scene switches (a singleton on AManager). This part holds its
// advertisement shortcut, the game's one entry for advertisements: ShowAD asks the advertisement
// wrapper for a rewarded advertisement (with its interstitial substitute) or an interstitial and
// answers whether one is being shown; a rewarded request that finds nothing shows the toast
// "SID_NO_ADS" on the current scene's screen and answers false, and its callback is never called.
// ShowAD needs only the advertisement wrapper, not the root manager itself. Main thread only.
#include <functional>
#include <string>

#include "framework/General/AManager.h"
#include "services/Ostrel/AdsManager.h"

namespace Engine
{
class GameObject;
}

namespace Nemora
{

class NGame : public Corvant::AManager<NGame>
{
  public:
    static bool ShowAD(Ostrel::AdsManager::EAdType a_type, Engine::GameObject* a_go,
                       std::function<void(bool)> a_resultCallback, const std::string& a_placement);

  protected:
    bool DontDOnLoad() const override { return true; }

  private:
    static void ShowNoAdAvailablePopup();
};

} // namespace Nemora
