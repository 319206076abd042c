/*
 * Flips its own shown flag on each click and passes it to the AdsManager; without a manager the
 * flag stays as it was.
 */
#include "services/Ostrel/ShowBannerExample.h"

#include "engine/Core/Log.h"
#include "services/Ostrel/AdsManager.h"

namespace Ostrel_Demo
{

void ShowBannerExample::OnBannerButtonClick()
{
    if (!Ostrel::AdsManager::Exist())
    {
        Engine::Log::Info("AdsManager does not exist!");
        return;
    }
    bBannerIsShown = !bBannerIsShown;
    Ostrel::AdsManager::ToggleBanner(bBannerIsShown, Ostrel::AdsManager::EBannerPosition::BottomCenter);
}

} // namespace Ostrel_Demo
