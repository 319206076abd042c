#pragma once
// The service wrappers' scene objects as the boot scene holds them, kept across scene switches:
// the advertisement object (the facade with its mediation driver and its terms consent step, set
// from "Settings/services.json") and the analytics object (the manager with its event-analytics
// and attribution components). A scene builder makes each once; a second copy removes itself as
// its manager's rules say.
namespace Engine
{
class World;
}

namespace Ostrel
{
class AdsManager;
}

namespace HalvaneAnalytics
{
class AnalyticsManager;
}

namespace Nemora
{

class ServiceObjects
{
  public:
    // With bUseTermsAndATT the service starts only once the player accepted the terms panel (shown
    // on the first canvas of the scene on a first run).
    static Ostrel::AdsManager* BuildAdvertisements(Engine::World& World, bool bUseTermsAndATT);
    static HalvaneAnalytics::AnalyticsManager* BuildAnalytics(Engine::World& World);
};

} // namespace Nemora
