/*
 * Turns each analytics call into one entry of the world's record log, all through Append, which
 * drops entries made before Attach has supplied the world.
 */
#include "engine/Platform/LocalEventAnalytics.h"

#include "engine/Core/World.h"
#include "engine/Platform/ServiceRecordLog.h"

namespace Engine
{

std::shared_ptr<IEventAnalyticsService> IEventAnalyticsService::MakeService()
{
    return std::make_shared<LocalEventAnalytics>();
}

void LocalEventAnalytics::Attach(World& World) { world_ = &World; }

void LocalEventAnalytics::Append(const char* Kind, const nlohmann::ordered_json& Members)
{
    if (world_ != nullptr)
        world_->GetService<ServiceRecordLog>().Append("events", Kind, Members);
}

void LocalEventAnalytics::ReportEvent(const std::string& Name, const nlohmann::ordered_json& Parameters)
{
    // Parameters that are not an object, null included, are recorded as {}, so a reader of
    // "params" can rely on its type.
    Append("event", {{"name", Name}, {"params", Parameters.is_object() ? Parameters : nlohmann::ordered_json::object()}});
}

void LocalEventAnalytics::SendEventsBuffer() { Append("flush", nlohmann::ordered_json::object()); }

void LocalEventAnalytics::ReportRevenue(double Amount, const std::string& Currency)
{
    Append("revenue", {{"amount", Amount}, {"currency", Currency}});
}

void LocalEventAnalytics::ReportUserProfile(const std::vector<std::pair<std::string, std::string>>& Attributes)
{
    // Starting from an object makes an empty list {} instead of null. A repeated name keeps its
    // last value: level=3 then level=4 records only 4.
    nlohmann::ordered_json attributes = nlohmann::ordered_json::object();
    for (const auto& [name, value] : Attributes)
        attributes[name] = value;
    Append("profile", {{"attributes", attributes}});
}

} // namespace Engine
