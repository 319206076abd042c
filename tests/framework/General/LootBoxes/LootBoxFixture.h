#pragma once
// A loot-box controller on its own object, with a reward roller, over a small configuration: the
// catalogue "SUPPLY_SHOP" (3600 s), "SUPPLY_1" (86400 s), "CommonBox" (3600 s, two rewards an
// opening) and "RareBox" (7200 s); the template "SUPPLY_SHOP", an empty slot and "CommonBox", one
// ordinary box opening at a time. The world's clock is a manual one at 2026-01-01 10:00:00 UTC.

#include <chrono>
#include <memory>
#include <string>

#include "engine/Core/GameObject.h"
#include "framework/General/LootBoxes/LootBoxConfigSO.h"
#include "framework/General/LootBoxes/LootBoxController.h"
#include "framework/General/Persistence/RecordJson.h"
#include "framework/General/Persistence/XOREncryption.h"
#include "framework/General/Sales/Gacha.h"
#include "tests/framework/General/Persistence/PersistenceFixture.h"

namespace FrameworkTest
{

inline Corvant::FLootBox CatalogueBox(const char* UID, int Seconds, const char* Roller, int Rewards)
{
    Corvant::FLootBox box;
    box.UID = UID;
    box.OpenConditions = Corvant::Item("LootBox", UID, 0, Seconds);
    box.GACHAuid = Roller;
    box.RewardAmount = Rewards;
    return box;
}

inline Corvant::FLootBox TemplateSlot(const char* UID)
{
    Corvant::FLootBox box;
    box.UID = UID;
    return box;
}

inline std::shared_ptr<Corvant::LootBoxConfigSO> SampleLootBoxConfig()
{
    auto config = std::make_shared<Corvant::LootBoxConfigSO>();
    config->LootBoxes = {CatalogueBox("SUPPLY_SHOP", 3600, "Shop", 1), CatalogueBox("SUPPLY_1", 86400, "Shop", 1),
                         CatalogueBox("CommonBox", 3600, "Common", 2), CatalogueBox("RareBox", 7200, "Common", 1)};
    config->StoreSettings.Slots = {TemplateSlot("SUPPLY_SHOP"), std::nullopt, TemplateSlot("CommonBox")};
    config->StoreSettings.SimultaneousOpeningBoxesCount = 1;
    config->GACHAData = std::make_shared<Corvant::GachaConfigSO>();
    Corvant::BoxData shop{"Shop", {}};
    shop.RewardsList.emplace_back(std::make_shared<Corvant::Item>("Resource", "SOFT", 10, 10), 1);
    Corvant::BoxData common{"Common", {}};
    common.RewardsList.emplace_back(std::make_shared<Corvant::Item>("Powerup", "SpeedUp", 1, 1), 1);
    config->GACHAData->Boxes = {shop, common};
    config->GACHAData->OnEnable();
    return config;
}

class LootBoxTest : public PersistenceTest
{
  protected:
    LootBoxTest()
    {
        clock().Set(Engine::Clock::FromCivil(2026, 1, 1, 10, 0, 0));
        config = SampleLootBoxConfig();
    }

    // A new controller (as after a restart of the game) that has merged the saved row.
    Corvant::LootBoxController& Start()
    {
        if (Corvant::LootBoxController* old = controller.Get())
            world->DestroyImmediate(&old->gameObject());
        Engine::GameObject* go = world->CreateGameObject("LootBoxes");
        Corvant::LootBoxController* c = go->AddComponent<Corvant::LootBoxController>();
        c->Data = config;
        c->GACHA = Engine::Ref<Corvant::Gacha>(go->AddComponent<Corvant::Gacha>());
        controller = Engine::Ref<Corvant::LootBoxController>(c);
        c->BeginPlay();
        return *c;
    }
    Corvant::LootBoxController& Boxes() { return *controller; }
    Corvant::FLootBox& Slot(int i) { return *Boxes().PlayerBoxes->Slots[static_cast<std::size_t>(i)]; }

    void At(int hour, int minute, double second)
    {
        clock().Set(Engine::Clock::FromCivil(2026, 1, 1, hour, minute, 0) +
                    std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::duration<double>(second)));
    }
    // The saved row's JSON text.
    std::string SavedRow()
    {
        return Corvant::XOREncryption::Decrypt(prefs().GetString("LootBoxesKey_cr"), TestKey()).value_or("");
    }
    void StoreRow(const Corvant::FLootBoxStore& Row)
    {
        prefs().SetString("LootBoxesKey_cr",
                          Corvant::XOREncryption::Encrypt(Corvant::RecordJson<Corvant::FLootBoxStore>::Write(Row).dump(),
                                                          TestKey()));
    }

    std::shared_ptr<Corvant::LootBoxConfigSO> config;
    Engine::Ref<Corvant::LootBoxController> controller;
};

} // namespace FrameworkTest
