#pragma once
// The advertisement service's settings: which unit kinds are created, the application key and the
// unit identifiers, the banner's background. Read from the "Mediation" section of
// "Settings/services.json" (placeholders only: no real key or identifier is ever in the
// repository); the key and the identifiers are never logged. A member missing or of the wrong type
// keeps its default (false, empty, transparent black), logged once; the banner's background must be
// four numbers from 0 to 1.
#include <string>
#include <string_view>

#include "engine/Render/Color.h"

namespace Engine
{
class World;
}

namespace Ostrel
{

class MediationCustomSettings
{
  public:
    bool bUseRewardeds = false;
    bool bUseInters = false;
    bool bUseBanners = false;
    bool bShowMediationDebugger = false;
    std::string SDKKey;
    std::string BannerID;
    std::string InterstitialID;
    std::string RewardedID;
    std::string BannerID_IOS;
    std::string InterstitialID_IOS;
    std::string RewardedID_IOS;
    Engine::Color BannerBackground{0.0f, 0.0f, 0.0f, 0.0f};

    static MediationCustomSettings FromText(std::string_view Text, std::string_view What);
    // The world's settings file (its asset root's).
    static MediationCustomSettings Load(Engine::World& World);
};

} // namespace Ostrel
