#include "game/General/NGame.h"

#include "game/General/Constants/Constants.h"
#include "game/Playground/Playground.h"
#include "game/UI/Playground/UIPlayground.h"

namespace Nemora
{

bool NGame::ShowAD(Ostrel::AdsManager::EAdType a_type, Engine::GameObject* a_go,
                   std::function<void(bool)> a_resultCallback, const std::string& a_placement)
{
    switch (a_type)
    {
    case Ostrel::AdsManager::EAdType::REWARDED:
        if (Ostrel::AdsManager::ShowRewardedWithSubstitution(a_go, std::move(a_resultCallback), a_placement))
            return true;
        ShowNoAdAvailablePopup();
        return false;
    case Ostrel::AdsManager::EAdType::INTER:
        return Ostrel::AdsManager::ShowInter(a_go, std::move(a_resultCallback), a_placement) ==
               Ostrel::AdsManager::EResultCode::OK;
    case Ostrel::AdsManager::EAdType::BANNER:
        break;
    }
    return false;
}

void NGame::ShowNoAdAvailablePopup()
{
    // The lobby's screen comes with the lobby; until then only the arena's screen can say it.
    if (!Playground::Exist())
        return;
    if (UIPlayground* screen = Playground::I()->PlaygroundUI.Get())
        screen->ShowPopupMessage(Constants::SID::NO_ADS);
}

} // namespace Nemora
