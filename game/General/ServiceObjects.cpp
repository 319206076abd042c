/*
 * Assembles the advertisement and analytics objects in the given world and fills them from the
 * services settings. Both builders create the object and its components between BeginBuild and
 * EndBuild, set the fields inside that bracket so the values are in place when it closes, and
 * return the main component for the caller to use.
 */
#include "game/General/ServiceObjects.h"

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "game/UI/General/TermsPanelTemplate.h"
#include "services/AnalyticsHelper/Analytics/AnalyticsManager.h"
#include "services/AnalyticsHelper/Analytics/AttributionServiceComp.h"
#include "services/AnalyticsHelper/Analytics/EventsServiceComp.h"
#include "services/Ostrel/AdsManager.h"
#include "services/Ostrel/MediationComp.h"
#include "services/Ostrel/ServicesSettingsFile.h"
#include "services/Ostrel/TermsAndATT.h"

namespace Nemora
{

Ostrel::AdsManager* ServiceObjects::BuildAdvertisements(Engine::World& World, bool bUseTermsAndATT)
{
    Engine::Assets& assets = World.GetService<Engine::Assets>();
    // Registers the panel only while its address is unused, so a template already there is kept
    // and a repeated call does not replace it. The privacy link is read only when registering.
    if (!assets.Exists(TermsPanelTemplate::Address))
        TermsPanelTemplate::Register(assets, Ostrel::ServicesSettingsFile::Link(World, "Privacy"));
    World.BeginBuild();
    Engine::GameObject* go = World.CreateGameObject("AdsManager");
    go->AddComponent<Ostrel::MediationComp>();
    auto* terms = go->AddComponent<Ostrel::TermsAndATT>();
    // The panel is named by its address, the same one checked above, so the two must stay equal
    // for the terms step to find it.
    terms->TermsPanelPrefab = TermsPanelTemplate::Address;
    auto* facade = go->AddComponent<Ostrel::AdsManager>();
    facade->CustomSettings = Ostrel::MediationCustomSettings::Load(World);
    facade->bUseTermsAndATT = bUseTermsAndATT;
    facade->PingAddress = Ostrel::ServicesSettingsFile::Link(World, "Ping");
    World.EndBuild();
    return facade;
}

HalvaneAnalytics::AnalyticsManager* ServiceObjects::BuildAnalytics(Engine::World& World)
{
    // The section is read once, before the build opens, and supplies all three attribution values
    // below.
    const nlohmann::json attribution = Ostrel::ServicesSettingsFile::Section(World, "Attribution");
    World.BeginBuild();
    Engine::GameObject* go = World.CreateGameObject("AnalyticsManager");
    auto* manager = go->AddComponent<HalvaneAnalytics::AnalyticsManager>();
    go->AddComponent<HalvaneAnalytics::EventsServiceComp>();
    auto* attributionComp = go->AddComponent<HalvaneAnalytics::AttributionServiceComp>();
    attributionComp->DevKey = Ostrel::ServicesSettingsFile::Text(attribution, "DevKey", Ostrel::ServicesSettingsFile::RelativePath);
    attributionComp->AppID_IOs =
        Ostrel::ServicesSettingsFile::Text(attribution, "AppID_IOs", Ostrel::ServicesSettingsFile::RelativePath);
    attributionComp->bIsDebug = Ostrel::ServicesSettingsFile::Flag(attribution, "bIsDebug", Ostrel::ServicesSettingsFile::RelativePath);
    World.EndBuild();
    return manager;
}

} // namespace Nemora
