/*
 * Builds the gacha configuration for hot deals from a file of boxes and multi-box bundles.
 * ReadItem checks every item, for box rewards and bundle contents alike, and ReadBox adds the
 * weights and the stricter rule for the deal box. Bad entries are logged and left out one by one,
 * so one mistake does not cost the whole file. FromJson gathers the results, reports a missing
 * deal box and calls OnEnable last, once both lists are complete.
 */
#include "game/Configs/HotDealsSettingsJson.h"

#include <limits>
#include <set>

#include "engine/Core/Log.h"
#include "game/Configs/ConfigReader.h"
#include "game/General/Constants/Constants.h"

namespace Nemora
{

namespace
{
// An item with a type and an identifier whose amounts make sense; none (logged) otherwise.
std::optional<Corvant::Item> ReadItem(const ConfigReader& r, const nlohmann::json* raw,
                                      const std::string& member)
{
    Corvant::Item parsed;
    std::string error;
    // The error text doubles as the failure flag, so a failed parse that gives no text must be
    // given some, or the item would pass as good.
    if (!raw)
        error = "missing";
    else if (!Corvant::FromJson(nlohmann::ordered_json(*raw), parsed, error))
        error = error.empty() ? "not an item" : error;
    if (!error.empty())
    {
        r.Problem(member, error, "nothing (left out)");
        return std::nullopt;
    }
    std::optional<Corvant::Item> item = std::move(parsed);
    if (!item->Type || item->Type->empty() || !item->UID || item->UID->empty())
    {
        r.Problem(member, "needs a Type and a UID, got " + item->ToString(), "nothing (left out)");
        return std::nullopt;
    }
    if (item->Amount < 0)
    {
        r.Problem(member + ".Amount", fmt::format("must not be negative, got {}", item->Amount), "0");
        item->Amount = 0;
    }
    // Compares with the amount already corrected above: Amount -5 with MaxAmount -3 becomes 0 and
    // then 0, while Amount 5 with MaxAmount 2 becomes 5 and 5.
    if (item->MaxAmount < item->Amount)
    {
        r.Problem(member + ".MaxAmount",
                  fmt::format("lies below Amount {}, got {}", item->Amount, item->MaxAmount),
                  std::to_string(item->Amount));
        item->MaxAmount = item->Amount;
    }
    return item;
}

// The type is compared first because a boost identifier alone is not enough: the same UID under
// another item type is refused.
bool IsSellablePowerUp(const Corvant::Item& item)
{
    return item.Type == Constants::Inv::Powerup && item.UID && Constants::GetBoostImplUID(*item.UID) &&
           *item.UID != Constants::Boosts::FREEZE;
}

std::optional<Corvant::BoxData> ReadBox(const ConfigReader& r)
{
    if (!r.IsObject())
        return std::nullopt;
    Corvant::BoxData box;
    const auto uid = r.RequiredText("BoxUID", "nothing (box left out)");
    if (!uid)
        return std::nullopt;
    box.BoxUID = *uid;
    // Only this box is limited to power-ups; other boxes accept any item that ReadItem passes.
    const bool deal = box.BoxUID == HotDealsSettingsJson::DealBox;
    if (const nlohmann::json* list = r.Array("RewardsList"))
        for (std::size_t i = 0; i < list->size(); ++i)
        {
            const ConfigReader e = r.Element((*list)[i], "RewardsList", i);
            if (!e.IsObject())
                continue;
            auto item = ReadItem(e, e.Raw("Item"), "Item");
            if (!item)
                continue;
            if (deal && !IsSellablePowerUp(*item))
            {
                e.Problem("Item",
                          "the deal box sells power-ups of boosts other than \"Freeze\", got " +
                              item->ToString(),
                          "nothing (left out)");
                continue;
            }
            // The range given is that of int itself, so a negative weight reaches the check below
            // and becomes 0 with its own message. An entry of weight 0 stays in the list.
            int weight = e.Int("Weight", 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            if (weight < 0)
            {
                e.Problem("Weight", fmt::format("must not be negative, got {}", weight), "0");
                weight = 0;
            }
            box.RewardsList.emplace_back(std::make_shared<Corvant::Item>(std::move(*item)), weight);
        }
    // Counts the entries that survived, so a box whose rewards were all refused is dropped just
    // like one that listed none. Entries of weight 0 count as usable.
    if (box.RewardsList.empty())
    {
        r.Problem("RewardsList", "holds no usable entry", "nothing (box left out)");
        return std::nullopt;
    }
    return box;
}
} // namespace

std::shared_ptr<Corvant::GachaConfigSO> HotDealsSettingsJson::FromJson(const nlohmann::json& json,
                                                                       const std::string& file)
{
    auto so = std::make_shared<Corvant::GachaConfigSO>();
    const ConfigReader r(json, file);
    std::set<std::string> seen;
    if (const nlohmann::json* boxes = r.Array("Boxes"))
        for (std::size_t i = 0; i < boxes->size(); ++i)
            if (auto box = ReadBox(r.Element((*boxes)[i], "Boxes", i)))
            {
                // A repeated box is logged but still appended; nothing is removed from the list
                // here.
                if (!seen.insert(box->BoxUID).second)
                    r.Problem(fmt::format("Boxes[{}].BoxUID", i), "repeats \"" + box->BoxUID + "\"",
                              "the first box of that identifier");
                so->Boxes.push_back(std::move(*box));
            }
    if (const nlohmann::json* bundles = r.Array("MultiBoxes", false))
        for (std::size_t i = 0; i < bundles->size(); ++i)
        {
            const ConfigReader b = r.Element((*bundles)[i], "MultiBoxes", i);
            if (!b.IsObject())
                continue;
            Corvant::GachaMultiBox bundle;
            const auto uid = b.RequiredText("UID", "nothing (bundle left out)");
            if (!uid)
                continue;
            bundle.UID = *uid;
            if (const nlohmann::json* list = b.Array("GachaBoxes"))
                for (std::size_t k = 0; k < list->size(); ++k)
                    if (auto item = ReadItem(b, &(*list)[k], fmt::format("GachaBoxes[{}]", k)))
                        bundle.GachaBoxes.push_back(std::move(*item));
            // Unlike a box, a bundle is kept even when none of its items could be read, so its
            // GachaBoxes may be empty.
            so->MultiBoxes.push_back(std::move(bundle));
        }
    // Only boxes that ReadBox accepted are in seen, so a deal box offering nothing but "Freeze" is
    // reported as missing too.
    if (seen.count(DealBox) == 0)
        Engine::Log::Error(
            fmt::format("[Configs] {}: Boxes: no box \"{}\"; the lobby has no power-up deal", file, DealBox));
    so->OnEnable();
    return so;
}

} // namespace Nemora
