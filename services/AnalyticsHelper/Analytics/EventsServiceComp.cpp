/*
 * Turns game and advertisement happenings into named events with ordered JSON parameters and hands
 * them to the event-analytics service. Events pass through SendCustomEvent, which also writes the
 * optional device log; revenue and the test group go to the service directly. Init takes the
 * service and then subscribes to the mediation service as the settings ask. The load handlers meet
 * in SendLatency, which replaces the measured time with a range label.
 */
#include "services/AnalyticsHelper/Analytics/EventsServiceComp.h"

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Platform/IEventAnalyticsService.h"

namespace HalvaneAnalytics
{

namespace
{
// A text is taken as it is because dump() would put quotes round it: the text abc stays abc, while
// the number 5 becomes "5" and an object its JSON text.
std::string ValueText(const nlohmann::ordered_json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }
const char* TypeName(Ostrel::EAdType Type)
{
    switch (Type)
    {
    case Ostrel::EAdType::REWARDED: return "rewarded";
    case Ostrel::EAdType::BANNER: return "banner";
    // Leaves the switch for the shared return below, which also gives a name to a value outside
    // the three listed.
    case Ostrel::EAdType::INTER: break;
    }
    return "interstitial";
}
} // namespace

void EventsServiceComp::Init()
{
    // Taken before subscribing, so that a revenue report arriving through the new handlers finds
    // the service in place.
    _eventsService = &GetWorld().GetService<Engine::IEventAnalyticsService>();
    Subscribe(true);
}

// Brings both groups of handlers to the wanted state. Each group has a flag that remembers whether
// it is added, so a repeated call with the same value neither doubles nor removes anything twice.
void EventsServiceComp::Subscribe(bool bOn)
{
    Engine::IAdMediationService* service = GetWorld().FindService<Engine::IAdMediationService>();
    // Only subscribing goes on to GetService; unsubscribing makes do with what FindService returns
    // and ends if that is null.
    if (bOn && service == nullptr)
        service = &GetWorld().GetService<Engine::IAdMediationService>();
    if (service == nullptr)
        return;
    // The setting is tested in both directions, so it has to keep its value from Init to OnDestroy
    // for the handlers to be removed. The same holds for the latency setting.
    if (bSendAdRevenue && bOn != bRevenueSubscribed_)
    {
        bRevenueSubscribed_ = bOn;
        for (auto* e : {&service->OnInterstitialRevenuePaid, &service->OnRewardedRevenuePaid, &service->OnBannerRevenuePaid})
        {
            if (bOn)
                e->Add(this, &EventsServiceComp::OnRevenuePaid);
            else
                e->Remove(this, &EventsServiceComp::OnRevenuePaid);
        }
    }
    if (bSendLatencyEvents && bOn != bLatencySubscribed_)
    {
        bLatencySubscribed_ = bOn;
        if (bOn)
        {
            // Each handler added here has its counterpart in the removal branch; the two lists
            // must stay in step.
            service->OnInterstitialLoaded.Add(this, &EventsServiceComp::OnInterLoaded);
            service->OnRewardedLoaded.Add(this, &EventsServiceComp::OnRewardedLoaded);
            service->OnBannerLoaded.Add(this, &EventsServiceComp::OnBannerLoaded);
            service->OnInterstitialLoadFailed.Add(this, &EventsServiceComp::OnInterLoadFailed);
            service->OnRewardedLoadFailed.Add(this, &EventsServiceComp::OnRewardedLoadFailed);
            service->OnBannerLoadFailed.Add(this, &EventsServiceComp::OnBannerLoadFailed);
        }
        else
        {
            service->OnInterstitialLoaded.Remove(this, &EventsServiceComp::OnInterLoaded);
            service->OnRewardedLoaded.Remove(this, &EventsServiceComp::OnRewardedLoaded);
            service->OnBannerLoaded.Remove(this, &EventsServiceComp::OnBannerLoaded);
            service->OnInterstitialLoadFailed.Remove(this, &EventsServiceComp::OnInterLoadFailed);
            service->OnRewardedLoadFailed.Remove(this, &EventsServiceComp::OnRewardedLoadFailed);
            service->OnBannerLoadFailed.Remove(this, &EventsServiceComp::OnBannerLoadFailed);
        }
    }
}

void EventsServiceComp::OnDestroy()
{
    if (Engine::World::Current() == &GetWorld())
        Subscribe(false);
}

void EventsServiceComp::SendCustomEvent(const std::string& Name, const nlohmann::ordered_json& Parameters,
                                        bool bSendBufferNow)
{
    // Anything but an object, null included, becomes an empty object, so the service and the log
    // loop below both work on named members.
    const nlohmann::ordered_json params = Parameters.is_object() ? Parameters : nlohmann::ordered_json::object();
    if (_eventsService != nullptr)
    {
        _eventsService->ReportEvent(Name, params);
        if (bSendBufferNow)
            _eventsService->SendEventsBuffer();
    }
    else
        Engine::Log::Error("[Halvane] Events service instance is missing!");
    // The device log does not depend on the service: an event that could not be reported is still
    // written here. Each parameter gets its own line, such as "rate_result: 5".
    if (bLogEventsOnDevice)
    {
        std::string text;
        for (auto it = params.begin(); it != params.end(); ++it)
            text += "\n" + it.key() + ": " + ValueText(it.value());
        Engine::Log::Info("Event: " + Name + " and params: " + text);
    }
}

// The order of these assignments is the order in which the parameters are sent, since ordered_json
// keeps insertion order. The connection goes out as the number 1 or 0, not as true or false.
nlohmann::ordered_json EventsServiceComp::GetAdAttributes(const Ostrel::AdInfo& Info)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["ad_type"] = TypeName(Info.AdType);
    out["placement"] = Info.Placement;
    out["connection"] = Info.HasInternet ? 1 : 0;
    out["result"] = Info.Availability;
    return out;
}

void EventsServiceComp::VideoAdAvailable(const AdInfoPtr& Info)
{
    // Without an info record there is nothing to describe, so the event is dropped without a log
    // line; the started and watched events do the same.
    if (Info)
        SendCustomEvent("video_ads_available", GetAdAttributes(*Info), false);
}

void EventsServiceComp::VideoAdStarted(const AdInfoPtr& Info)
{
    if (Info)
        SendCustomEvent("video_ads_started", GetAdAttributes(*Info), false);
}

void EventsServiceComp::VideoAdWatched(const AdInfoPtr& Info)
{
    if (Info)
        SendCustomEvent("video_ads_watch", GetAdAttributes(*Info), false);
}

void EventsServiceComp::VideoAdError(const Ostrel::IMediationDriver::ServiceAd& Ad,
                                     const Ostrel::IMediationDriver::ServiceError& Error, const std::string& Placement)
{
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // An absent record and an empty network name both read "unknown", so the parameter is never
    // blank.
    params["network"] = Ad && !Ad->NetworkName.empty() ? Ad->NetworkName : "unknown";
    // Without an error record nothing is known of it: each of its members reads "NULL".
    params["error_message"] = Error && !Error->Message.empty() ? Error->Message : "NULL";
    params["error_code"] = Error ? Engine::MediationErrorInfo::CodeName(Error->Code) : "NULL";
    params["ad_load_failure_info"] = Error && !Error->AdLoadFailureInfo.empty() ? Error->AdLoadFailureInfo : "NULL";
    params["placement"] = Placement;
    SendCustomEvent("ad_display_error", params, false);
}

std::string EventsServiceComp::GetLatencyRange(std::int64_t Milliseconds)
{
    // Each row holds an exclusive upper bound in milliseconds, and the first bound above the value
    // wins, so the rows must stay in ascending order. For example, 999 gives "<1", 1000 gives
    // "1-5", 6000 gives "5-10", and 180000 passes every row and gives ">180". A negative value
    // falls into the first row.
    static const std::pair<std::int64_t, const char*> rows[] = {
        {1000, "<1"},     {6000, "1-5"},     {10000, "5-10"},    {15000, "10-15"},   {20000, "15-20"},
        {25000, "20-25"}, {30000, "25-30"},  {40000, "30-40"},   {50000, "40-50"},   {60000, "50-60"},
        {90000, "60-90"}, {120000, "90-120"}, {180000, "120-180"}};
    for (const auto& [below, label] : rows)
        if (Milliseconds < below)
            return label;
    return ">180";
}

// Loads and failures share this set of parameters and differ in the event's name and in the record
// the waterfall data comes from. A rewarded load of 7200 ms is sent as "on_ad_loaded" with latency
// "5-10" and ad_type "rewarded".
void EventsServiceComp::SendLatency(const char* Name, std::int64_t Milliseconds, const std::string& TestName,
                                    const char* AdType)
{
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    params["latency"] = GetLatencyRange(Milliseconds);
    params["waterfall_name"] = TestName;
    params["ad_type"] = AdType;
    SendCustomEvent(Name, params, false);
}

void EventsServiceComp::OnInterLoaded(const std::string&, const Engine::MediationAdInfo& Ad)
{
    SendLatency("on_ad_loaded", Ad.WaterfallInfo.LatencyMillis, Ad.WaterfallInfo.TestName, "interstitial");
}
void EventsServiceComp::OnRewardedLoaded(const std::string&, const Engine::MediationAdInfo& Ad)
{
    SendLatency("on_ad_loaded", Ad.WaterfallInfo.LatencyMillis, Ad.WaterfallInfo.TestName, "rewarded");
}
void EventsServiceComp::OnBannerLoaded(const std::string&, const Engine::MediationAdInfo& Ad)
{
    SendLatency("on_ad_loaded", Ad.WaterfallInfo.LatencyMillis, Ad.WaterfallInfo.TestName, "banner");
}
void EventsServiceComp::OnInterLoadFailed(const std::string&, const Engine::MediationErrorInfo& Error)
{
    SendLatency("on_ad_load_fail", Error.WaterfallInfo.LatencyMillis, Error.WaterfallInfo.TestName, "interstitial");
}
void EventsServiceComp::OnRewardedLoadFailed(const std::string&, const Engine::MediationErrorInfo& Error)
{
    SendLatency("on_ad_load_fail", Error.WaterfallInfo.LatencyMillis, Error.WaterfallInfo.TestName, "rewarded");
}
void EventsServiceComp::OnBannerLoadFailed(const std::string&, const Engine::MediationErrorInfo& Error)
{
    SendLatency("on_ad_load_fail", Error.WaterfallInfo.LatencyMillis, Error.WaterfallInfo.TestName, "banner");
}

void EventsServiceComp::OnRevenuePaid(const std::string& /*Unit*/, const Engine::MediationAdInfo& Ad)
{
    // Amounts of zero or less are not reported. Revenue goes straight to the service, so it does
    // not appear in the device log.
    if (_eventsService != nullptr && Ad.Revenue > 0.0)
        _eventsService->ReportRevenue(Ad.Revenue, "USD");
}

void EventsServiceComp::RateUs(int Result)
{
    // The inner pair begins with a text, so the braces build an object such as {"rate_result":5}
    // and not an array, which SendCustomEvent would replace with an empty object.
    SendCustomEvent("rate_us", nlohmann::ordered_json{{"rate_result", Result}}, false);
}

void EventsServiceComp::ABTestInitMetricaAttributes(const std::string& Value)
{
    // This path bypasses SendCustomEvent and so needs its own check. A group given before Init is
    // logged as an error and not kept for later.
    if (_eventsService == nullptr)
    {
        Engine::Log::Error("[Halvane] Events service instance is missing!");
        return;
    }
    // The group is stored as an attribute of the user's profile, not as an event, and the buffer
    // is sent at once.
    _eventsService->ReportUserProfile({{"ab_test_group", Value}});
    _eventsService->SendEventsBuffer();
}

} // namespace HalvaneAnalytics
