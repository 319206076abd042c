#pragma once
// The analytics wrapper as the boot scene holds it: the manager with its event-analytics and
// attribution components on one scene object, started, on the world's local recorders. Events
// reads what the event-analytics service was sent.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Platform/ServiceRecordLog.h"
#include "services/AnalyticsHelper/Analytics/AnalyticsManager.h"
#include "services/AnalyticsHelper/Analytics/AttributionServiceComp.h"
#include "services/AnalyticsHelper/Analytics/EventsServiceComp.h"

namespace AnalyticsTest
{

struct AnalyticsRig
{
    HalvaneAnalytics::AnalyticsManager* Manager = nullptr;
    HalvaneAnalytics::EventsServiceComp* Events = nullptr;
    HalvaneAnalytics::AttributionServiceComp* Attribution = nullptr;
    Engine::World* World = nullptr;

    void Install(Engine::World& InWorld, bool bInit = true, bool bAttribution = true)
    {
        World = &InWorld;
        InWorld.BeginBuild();
        Engine::GameObject* go = InWorld.CreateGameObject("AnalyticsManager");
        Manager = go->AddComponent<HalvaneAnalytics::AnalyticsManager>();
        Events = go->AddComponent<HalvaneAnalytics::EventsServiceComp>();
        if (bAttribution)
            Attribution = go->AddComponent<HalvaneAnalytics::AttributionServiceComp>();
        InWorld.EndBuild();
        if (bInit)
            Manager->Init();
    }
    // The event-analytics service's events, in order: (name, parameters).
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Sent() const
    {
        std::vector<std::pair<std::string, nlohmann::ordered_json>> out;
        for (const auto& r : World->GetService<Engine::ServiceRecordLog>().Records())
            if (r.value("service", "") == "events" && r.value("kind", "") == "event")
                out.emplace_back(r.value("name", ""), r.at("params"));
        return out;
    }
    std::vector<std::string> Names() const { return World->GetService<Engine::ServiceRecordLog>().EventNames(); }
};

} // namespace AnalyticsTest
