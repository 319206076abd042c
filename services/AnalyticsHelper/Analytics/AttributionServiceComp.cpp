/*
 * Starts the attribution service and feeds it from two sides: the revenue that the mediation
 * service announces for four advertisement formats, and the game's own progress events. The
 * service answers through the listener methods, where a successful conversion report is turned
 * into a media source for the advertisement facade. Init registers the listener and the revenue
 * handlers, and OnDestroy withdraws both.
 */
#include "services/AnalyticsHelper/Analytics/AttributionServiceComp.h"

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Platform/IAdMediationService.h"
#include "engine/Platform/IAttributionService.h"
#include "services/Ostrel/AdsManager.h"

namespace HalvaneAnalytics
{

namespace
{
constexpr const char* OrganicSource = "Organic";
}

void AttributionServiceComp::Init()
{
    Engine::IAttributionService& service = GetWorld().GetService<Engine::IAttributionService>();
    if (bIsDebug)
        service.SetIsDebug(true);
    // The debug switch, the key, the listener and the consent data setting are all given before
    // StartSDK, and the revenue module starts after it; keep this order.
    service.InitSDK(DevKey, std::string(), this);
    service.EnableTCFDataCollection(true);
    service.StartSDK();
    service.StartAdRevenue();
    service.SetAdRevenueDebug(bIsDebug);
    // The flag guards only the subscription. A second Init repeats the service calls above but
    // does not add the handlers again, which could log one payment twice.
    if (!bStarted_)
    {
        Engine::IAdMediationService& mediation = GetWorld().GetService<Engine::IAdMediationService>();
        for (auto* e : {&mediation.OnInterstitialRevenuePaid, &mediation.OnRewardedRevenuePaid,
                        &mediation.OnBannerRevenuePaid, &mediation.OnMRecRevenuePaid})
            e->Add(this, &AttributionServiceComp::SetAdRevenue);
    }
    bStarted_ = true;
}

void AttributionServiceComp::OnDestroy()
{
    // The services belong to the component's world, so they are looked up only while that world is
    // still the current one.
    if (Engine::World::Current() != &GetWorld())
        return;
    if (Engine::IAttributionService* service = GetWorld().FindService<Engine::IAttributionService>())
        service->RemoveListener(this);
    // The listener is withdrawn even if Init never ran, but the revenue handlers exist only once
    // it has.
    if (!bStarted_)
        return;
    if (Engine::IAdMediationService* mediation = GetWorld().FindService<Engine::IAdMediationService>())
        for (auto* e : {&mediation->OnInterstitialRevenuePaid, &mediation->OnRewardedRevenuePaid,
                        &mediation->OnBannerRevenuePaid, &mediation->OnMRecRevenuePaid})
            e->Remove(this, &AttributionServiceComp::SetAdRevenue);
}

void AttributionServiceComp::SetAdRevenue(const std::string& /*AdUnit*/, const Engine::MediationAdInfo& Ad)
{
    // The amount goes on unfiltered, zero included, whereas EventsServiceComp::OnRevenuePaid
    // passes on only amounts above zero. The unit's identifier is taken from the record, not from
    // the first argument.
    GetWorld().GetService<Engine::IAttributionService>().LogAdRevenue(
        Ad.NetworkName, MediationNetworkId, Ad.Revenue, "USD", {{"custom_AdUnitIdentifier", Ad.AdUnitIdentifier}});
}

void AttributionServiceComp::onConversionDataSuccess(const std::string& Data)
{
    Engine::IAttributionService& service = GetWorld().GetService<Engine::IAttributionService>();
    service.Log("onConversionDataSuccess", Data);
    // The default stands unless the report holds a text. For example, {"media_source":"abc"} gives
    // "abc"; a missing or null member keeps "Organic" without a warning; the number 5 keeps it
    // with one.
    std::string source = OrganicSource;
    std::optional<nlohmann::json> map = service.CallbackStringToMap(Data);
    if (!map)
        Engine::Log::Warning("[Halvane] Conversion data could not be read; the install counts as Organic");
    else if (auto it = map->find("media_source"); it != map->end() && !it->is_null())
    {
        if (it->is_string())
            source = it->get<std::string>();
        else
            Engine::Log::Warning("[Halvane] Conversion data's media_source is not a text; the install counts as Organic");
    }
    // Reached on every path, so the facade is given a source even when the report could not be
    // read.
    Ostrel::AdsManager::AddMediaSource(source);
}

void AttributionServiceComp::onConversionDataFail(const std::string& Error)
{
    GetWorld().GetService<Engine::IAttributionService>().Log("onConversionDataFail", Error);
}

void AttributionServiceComp::onAppOpenAttribution(const std::string& Data)
{
    Engine::IAttributionService& service = GetWorld().GetService<Engine::IAttributionService>();
    service.Log("onAppOpenAttribution", Data);
    (void)service.CallbackStringToMap(Data);
}

void AttributionServiceComp::onAppOpenAttributionFailure(const std::string& Error)
{
    GetWorld().GetService<Engine::IAttributionService>().Log("onAppOpenAttributionFailure", Error);
}

void AttributionServiceComp::OnRewardedShown(const std::string& Placement)
{
    GetWorld().GetService<Engine::IAttributionService>().SendEvent("RV_finish", {{"Placement", Placement}});
}

void AttributionServiceComp::OnInterShown() { GetWorld().GetService<Engine::IAttributionService>().SendEvent("IT_finish", {}); }

void AttributionServiceComp::GameStart() { GetWorld().GetService<Engine::IAttributionService>().SendEvent("CombatStart", {}); }

void AttributionServiceComp::GameEnd(int Place, int Kills)
{
    // Both numbers travel as text: place 1 with 3 kills is sent as "1" and "3".
    GetWorld().GetService<Engine::IAttributionService>().SendEvent(
        "CombatEnd", {{"Place", std::to_string(Place)}, {"Kills", std::to_string(Kills)}});
}

} // namespace HalvaneAnalytics
