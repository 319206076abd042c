/*
 * Opens reward boxes by identifier, singly or as a bundle, and previews their contents. Init
 * builds the boxes that the other methods search; the draws are left to GachaBox, and opening
 * changes no box.
 */
#include "framework/General/Sales/Gacha.h"

#include "engine/Core/Random.h"

namespace Corvant
{

void Gacha::Init(const GachaConfigSO& GConfig)
{
    std::vector<GachaBox> boxes(GConfig.Boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i].InitBoxWithData(GConfig.Boxes[i]);
    // Replacing the list invalidates pointers that FindBox gave out earlier, so they must not be
    // kept across Init.
    GachaBoxes = std::move(boxes);
    MultiBoxes = GConfig.MultiBoxes;
}

const GachaBox* Gacha::FindBox(const std::string& BoxUID) const
{
    for (const GachaBox& box : GachaBoxes)
        if (box.UID == BoxUID)
            return &box;
    return nullptr;
}

std::optional<std::vector<Item>> Gacha::OpenBox(const std::string& BoxUID, int Amount) const
{
    const GachaBox* box = FindBox(BoxUID);
    if (!box)
        return std::nullopt;
    return box->OpenBox(Amount);
}

std::vector<Item> Gacha::OpenMultiBox(const std::string& UID) const
{
    std::vector<Item> rewards;
    const GachaMultiBox* bundle = GetMultiBox(UID);
    if (!bundle)
        return rewards;
    for (const Item& element : bundle->GachaBoxes)
    {
        // The upper bound is excluded, so 2 and 5 open the box 2, 3 or 4 times. The draw comes
        // before the UID test, so an element naming no box still calls the shared random source.
        const int count = Engine::Random::Range(element.Amount, element.MaxAmount);
        if (!element.UID)
            continue; // names no box
        const auto opened = OpenBox(*element.UID, count);
        if (opened && !opened->empty())
            rewards.insert(rewards.end(), opened->begin(), opened->end());
    }
    return rewards;
}

std::optional<std::vector<Item>> Gacha::GetPossibleReward(const std::string& BoxUID) const
{
    const GachaBox* box = FindBox(BoxUID);
    if (!box)
        return std::nullopt;
    return box->GetPossibleRewards();
}

const GachaMultiBox* Gacha::GetMultiBox(const std::string& UID) const
{
    return GachaMultiBox::FindIn(MultiBoxes, UID);
}

} // namespace Corvant
