// Fuzz target for the hot-deals reward table (Configs/HotDealsSettings.json): any bytes read as the
// asset loader reads it (depth-limited JSON, then the table's reader), then opened by the reward
// roller as the lobby's deal would be.
// Properties checked on every input:
//   - every box kept has an identifier and entries; every entry an item with a Type and a UID, an
//     Amount of 0 or more, a MaxAmount not below it, and a weight of 0 or more; the deal box
//     "PricedPowerUps" holds only power-ups of known boosts other than "Freeze";
//   - every bundle kept has an identifier and items of that same form;
//   - the table answers the first box of each identifier;
//   - a box opened once by the roller gives one reward of one of its entries' kinds, with an amount
//     inside that entry's range.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "engine/Assets/Json.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/World.h"
#include "framework/General/Sales/Gacha.h"
#include "fuzz/FuzzSupport.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/HotDealsSettingsJson.h"
#include "game/General/Constants/Constants.h"

namespace
{
using Fuzz::Require;

void CheckItem(const Corvant::Item& item)
{
    Require(item.Type && !item.Type->empty() && item.UID && !item.UID->empty(),
            "an item has a Type and a UID");
    Require(item.Amount >= 0 && item.MaxAmount >= item.Amount, "an item's amounts make a range");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Engine::World& world = Fuzz::RunWorld();
    const std::optional<nlohmann::json> json =
        Engine::ParseJson(Fuzz::Text(data, size), Nemora::ConfigAssets::HotDealsFile);
    if (!json)
        return 0;
    const auto so = Nemora::HotDealsSettingsJson::FromJson(*json, Nemora::ConfigAssets::HotDealsFile);
    Require(so != nullptr, "a table comes out");

    std::set<std::string> seen;
    for (const Corvant::BoxData& box : so->Boxes)
    {
        Require(!box.BoxUID.empty() && !box.RewardsList.empty(), "a box has an identifier and entries");
        for (const Corvant::GachaItem& entry : box.RewardsList)
        {
            Require(entry.Item != nullptr && entry.Weight >= 0,
                    "an entry has an item and a weight of 0 or more");
            CheckItem(*entry.Item);
            if (box.BoxUID == Nemora::HotDealsSettingsJson::DealBox)
                Require(entry.Item->Type == Nemora::Constants::Inv::Powerup &&
                            Nemora::Constants::GetBoostImplUID(*entry.Item->UID) &&
                            *entry.Item->UID != Nemora::Constants::Boosts::FREEZE,
                        "the deal box sells power-ups of boosts other than Freeze");
        }
        if (seen.insert(box.BoxUID).second)
            Require(so->Get(box.BoxUID) != nullptr &&
                        so->Get(box.BoxUID)->RewardsList.size() == box.RewardsList.size(),
                    "the table answers the first box of an identifier");
    }
    for (const Corvant::GachaMultiBox& bundle : so->MultiBoxes)
    {
        Require(!bundle.UID.empty(), "a bundle has an identifier");
        for (const Corvant::Item& item : bundle.GachaBoxes)
            CheckItem(item);
    }

    Engine::GameObject* go = world.CreateGameObject("Roller");
    auto* roller = go->AddComponent<Corvant::Gacha>();
    roller->Init(*so);
    Engine::Random::Source().Seed(size);
    for (const std::string& uid : seen)
    {
        const std::optional<std::vector<Corvant::Item>> opened = roller->OpenBox(uid, 1);
        Require(opened && opened->size() == 1, "a box opened once gives one reward");
        const Corvant::Item& got = opened->front();
        const auto& entries = so->Get(uid)->RewardsList;
        Require(std::any_of(entries.begin(), entries.end(),
                            [&](const Corvant::GachaItem& e)
                            {
                                return e.Item->Type == got.Type && e.Item->UID == got.UID &&
                                       got.Amount >= e.Item->Amount && got.Amount <= e.Item->MaxAmount;
                            }),
                "the reward is one of the box's entries, its amount in that entry's range");
    }
    world.DestroyImmediate(go);
    world.Tick(1.0f / 64.0f); // the end of a frame frees what the destroyed object left
    return 0;
}
