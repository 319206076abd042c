/*
 * Writes attribution calls to the world's record log and simulates the one answer the service
 * gives back, a conversion report. Attach has to come first, since both the log and the clock are
 * reached through the world. InitSDK sets the receiver, StartSDK queues the report, and the input
 * step's drain hands it to whoever is the receiver at that moment. CallbackStringToMap turns such
 * a report's text back into JSON.
 */
#include "engine/Platform/LocalAttribution.h"

#include "engine/Assets/Json.h"
#include "engine/Core/World.h"
#include "engine/Platform/IConversionListener.h"
#include "engine/Platform/ServiceRecordLog.h"

namespace Engine
{

std::shared_ptr<IAttributionService> IAttributionService::MakeService()
{
    return std::make_shared<LocalAttribution>();
}

void LocalAttribution::Attach(World& World)
{
    world_ = &World;
    // The callback holds a plain this, so the service must live as long as the world runs its
    // input step.
    World.AddFrameWork(FrameStep::Input, [this] { queue_.Drain(world_->GetTime().unscaledTime); });
}

void LocalAttribution::Append(const char* Kind, const nlohmann::ordered_json& Members)
{
    // Before Attach there is no log to write to, so the call is dropped without an error.
    if (world_ != nullptr)
        world_->GetService<ServiceRecordLog>().Append("attribution", Kind, Members);
}

void LocalAttribution::SetIsDebug(bool bOn) { Append("set_debug", {{"on", bOn}}); }

void LocalAttribution::InitSDK(const std::string& /*DevKey*/, const std::string& AppId, IConversionListener* Listener)
{
    listener_ = Listener;
    Append("init", {{"app_id", AppId}, {"receiver", Listener != nullptr}});
}

void LocalAttribution::RemoveListener(IConversionListener* Listener)
{
    // Only the current receiver can unregister itself; a late removal of an earlier one leaves its
    // successor in place.
    if (listener_ == Listener)
        listener_ = nullptr;
}

void LocalAttribution::EnableTCFDataCollection(bool bOn) { Append("tcf_data_collection", {{"on", bOn}}); }

void LocalAttribution::StartSDK()
{
    Append("start", nlohmann::ordered_json::object());
    // A repeated start is recorded but queues no second report. A start before Attach leaves
    // bStarted_ false, so a later one still works.
    if (bStarted_ || world_ == nullptr)
        return;
    bStarted_ = true;
    const LocalServicesSettings& settings = LocalServicesSettings::Of(*world_);
    const LocalServicesSettings::EConversion kind = conversion_.value_or(settings.Conversion);
    const std::string source = settings.MediaSource;
    // The kind and source are fixed now, while listener_ is read at delivery. Started at 3.0 with
    // ConversionSeconds 1.5, the report is due at 4.5.
    queue_.Post(world_->GetTime().unscaledTime + settings.ConversionSeconds, [this, kind, source] {
        if (listener_ == nullptr)
            return;
        switch (kind)
        {
        case LocalServicesSettings::EConversion::MediaSource:
            listener_->onConversionDataSuccess(
                nlohmann::json{{"af_status", "Non-organic"}, {"media_source", source}}.dump());
            break;
        case LocalServicesSettings::EConversion::Organic:
            listener_->onConversionDataSuccess(nlohmann::json{{"af_status", "Organic"}}.dump());
            break;
        case LocalServicesSettings::EConversion::Malformed:
            listener_->onConversionDataSuccess("{\"media_source\": ");
            break;
        case LocalServicesSettings::EConversion::NotText:
            // Valid JSON and an object, so CallbackStringToMap accepts it; the caller has to check
            // the member's type itself.
            listener_->onConversionDataSuccess(nlohmann::json{{"media_source", 42}}.dump());
            break;
        case LocalServicesSettings::EConversion::Fail:
            listener_->onConversionDataFail("local-sim: conversion data unavailable");
            break;
        }
    });
}

void LocalAttribution::StartAdRevenue() { Append("start_ad_revenue", nlohmann::ordered_json::object()); }

void LocalAttribution::SetAdRevenueDebug(bool bOn) { Append("ad_revenue_debug", {{"on", bOn}}); }

void LocalAttribution::LogAdRevenue(const std::string& MonetizationNetwork, const std::string& MediationNetwork,
                                    double Revenue, const std::string& Currency,
                                    const std::map<std::string, std::string>& Parameters)
{
    Append("ad_revenue", {{"network", MonetizationNetwork},
                          {"mediation", MediationNetwork},
                          {"revenue", Revenue},
                          {"currency", Currency},
                          {"params", Parameters}});
}

void LocalAttribution::SendEvent(const std::string& Name, const std::map<std::string, std::string>& Values)
{
    Append("event", {{"name", Name}, {"params", Values}});
}

void LocalAttribution::Log(const std::string& Tag, const std::string& Text)
{
    Append("log", {{"tag", Tag}, {"text", Text}});
}

std::optional<nlohmann::json> LocalAttribution::CallbackStringToMap(const std::string& Text) const
{
    // Quiet: the wrapper decides what an unreadable report means and says so itself.
    const int depth = JsonNestingDepth(Text);
    // Depth is measured on the raw text, so input nested too deeply is refused before a tree is
    // built.
    if (depth < 0 || depth > DefaultJsonDepthLimit)
        return std::nullopt;
    // With exceptions off, a syntax error yields a discarded value. Valid JSON that is not an
    // object, such as [1], is refused as well.
    nlohmann::json json = nlohmann::json::parse(Text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    return json;
}

} // namespace Engine
