// Loot-box row reader against arbitrary stored text. The first byte picks how the rest is stored
// under "LootBoxesKey" (even: scrambled, odd: a legacy plain entry); a controller over a small
// configuration then merges it with its template, and every slot is acted on.
// Properties: merging never fails and always gives a row as long as the template; a row its reader
// accepts with the template's length keeps its boxes where the template names none and takes fresh
// catalogue boxes where it names ordinary ones, any other text gives the first-start row; what is
// saved reads back as the row, after the merge and after every slot's action, tick and opening.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Core/GameObject.h"
#include "framework/General/LootBoxes/LootBoxController.h"
#include "framework/General/Sales/Gacha.h"
#include "fuzz/RecordFuzzWorld.h"

namespace
{
using namespace RecordFuzz;
using Corvant::FLootBox;
using Corvant::FLootBoxStore;

FLootBox Box(const char* UID, int Seconds, int Rewards)
{
    FLootBox box;
    box.UID = UID;
    box.OpenConditions = Corvant::Item("LootBox", UID, 0, Seconds);
    box.GACHAuid = "Roll";
    box.RewardAmount = Rewards;
    return box;
}

std::shared_ptr<const Corvant::LootBoxConfigSO> Config()
{
    static const std::shared_ptr<const Corvant::LootBoxConfigSO> config = []
    {
        auto c = std::make_shared<Corvant::LootBoxConfigSO>();
        c->LootBoxes = {Box("SUPPLY_SHOP", 3600, 1), Box("CommonBox", 600, 2), Box("SUPPLY_1", 60, 1)};
        FLootBox supply, common;
        supply.UID = "SUPPLY_SHOP";
        common.UID = "CommonBox";
        c->StoreSettings.Slots = {supply, std::nullopt, common};
        c->StoreSettings.SimultaneousOpeningBoxesCount = 1;
        c->GACHAData = std::make_shared<Corvant::GachaConfigSO>();
        Corvant::BoxData roll{"Roll", {}};
        roll.RewardsList.emplace_back(std::make_shared<Corvant::Item>("Resource", "SOFT", 1, 3), 1);
        c->GACHAData->Boxes = {roll};
        c->GACHAData->OnEnable();
        return c;
    }();
    return config;
}

Corvant::LootBoxController& NewController()
{
    Engine::GameObject* go = World().CreateGameObject("LootBoxes");
    auto* controller = go->AddComponent<Corvant::LootBoxController>();
    controller->Data = Config();
    controller->GACHA = Engine::Ref<Corvant::Gacha>(go->AddComponent<Corvant::Gacha>());
    return *controller;
}

void RequireSavedIsTheRow(const Corvant::LootBoxController& controller)
{
    const std::optional<std::string> saved = StoredJson("LootBoxesKey");
    Require(saved.has_value() && controller.PlayerBoxes.has_value());
    const std::optional<FLootBoxStore> back = ReadAlone<FLootBoxStore>(*saved);
    Require(back && Dump(*back) == Dump(*controller.PlayerBoxes));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetStore();
    const std::optional<StoredInput> in = StoreInput("LootBoxesKey", data, size);
    if (!in)
        return 0;

    Corvant::LootBoxController& controller = NewController();
    controller.BeginPlay();
    const std::size_t slots = Config()->StoreSettings.Slots.size();
    Require(controller.PlayerBoxes && controller.PlayerBoxes->Slots.size() == slots);
    RequireSavedIsTheRow(controller);

    const std::optional<FLootBoxStore> read =
        in->Text.empty() ? std::nullopt : ReadAlone<FLootBoxStore>(AsRead(in->Raw, in->bScrambled));
    const std::vector<std::optional<FLootBox>>& row = controller.PlayerBoxes->Slots;
    if (read && read->Slots.size() == slots)
    {
        Require(Dump(row[2].value_or(FLootBox())) == Dump(Config()->LootBoxes[1]));
        Require(read->Slots[1] && read->Slots[1]->IsSupply() ? !row[1] : Dump(row[1].value_or(FLootBox())) ==
                                                                            Dump(read->Slots[1].value_or(FLootBox())));
    }
    else
    {
        Require(row[0] && row[0]->State == FLootBox::EState::READY_TO_OPEN && !row[1] && !row[2]);
    }

    // Every slot acted on, with amounts from the input, the tick on, and every slot opened.
    controller.ToggleTickCoroutine(true);
    for (std::size_t i = 0; i < slots; ++i)
    {
        const int amount = size > i + 1 ? static_cast<int>(data[i + 1]) * 97 - 5000 : 10;
        controller.BoxAction(static_cast<int>(i), amount);
        controller.SpeedUp(static_cast<int>(i), amount);
        World().Tick(0.5f);
        controller.OpenSlot(static_cast<int>(i));
        controller.AddBox("CommonBox");
    }
    World().Tick(1.0f);
    Require(controller.PlayerBoxes->Slots.size() == slots);
    RequireSavedIsTheRow(controller);
    World().DestroyImmediate(&controller.gameObject());
    return 0;
}
