/*
 * Draws weighted rewards from a box and lists what it can give. InitBoxWithData turns authored
 * weights into running sums, which let GenerateReward choose an entry with one roll and one walk
 * through the list. That works only while the entries keep their built order and TotalWeight
 * equals the last sum. OpenBox repeats the draw, while GetPossibleRewards merges entries without
 * drawing.
 */
#include "framework/General/Sales/GachaBox.h"

#include <limits>

#include <spdlog/fmt/fmt.h>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"

namespace Corvant
{

namespace
{
// Uniform in [0, total); 0 when total is 0 (still one draw, as the weight roll always happens). The engine
// draws 32-bit ranges, so a total beyond that is drawn from two 30-bit halves with rejection to stay exactly
// uniform.
std::int64_t RollBelow(std::int64_t total)
{
    if (total <= std::numeric_limits<int>::max())
        return Engine::Random::Range(0, static_cast<int>(total));
    constexpr std::int64_t half = std::int64_t{1} << 30;
    constexpr std::int64_t span = half * half;
    // The largest multiple of total within span; rolls from there up are drawn again, as they
    // would favour small remainders. On a small scale, with span 10 and total 3, limit is 9:
    // keeping a roll of 9 would make 0 come up four times in ten.
    const std::int64_t limit = (span / total) * total; // total <= count * INT_MAX is far below 2^60
    for (;;)
    {
        const std::int64_t hi = Engine::Random::Range(0, static_cast<int>(half));
        const std::int64_t lo = Engine::Random::Range(0, static_cast<int>(half));
        const std::int64_t r = hi * half + lo;
        if (r < limit)
            return r % total;
    }
}

// Uniform in [lo, hi] inclusive; lo when hi < lo.
std::int32_t RollInclusive(std::int32_t lo, std::int32_t hi)
{
    // Range leaves out its upper bound, hence hi + 1, which would overflow at the largest value.
    // In that case the range is drawn one lower and shifted back: for lo = 5, it draws from 4 up
    // to hi - 1 and adds 1.
    if (hi < std::numeric_limits<std::int32_t>::max())
        return Engine::Random::Range(lo, hi + 1);
    if (lo > std::numeric_limits<std::int32_t>::min())
        return Engine::Random::Range(lo - 1, hi) + 1;
    return static_cast<std::int32_t>(Engine::Random::Range(lo, hi)); // the whole range but one value
}

bool Names(const Item& a, const Item& b)
{
    // An item with a missing or empty Type or UID matches nothing, so the preview lists each such
    // entry separately.
    return a.Type && !a.Type->empty() && a.UID && !a.UID->empty() && a.Type == b.Type && a.UID == b.UID;
}
} // namespace

void GachaBox::InitBoxWithData(const BoxData& Data)
{
    UID = Data.BoxUID;
    TotalWeight = 0;
    std::vector<GachaItem> list;
    list.reserve(Data.RewardsList.size());
    for (std::size_t i = 0; i < Data.RewardsList.size(); ++i)
    {
        const GachaItem& entry = Data.RewardsList[i];
        std::int64_t weight = entry.Weight;
        if (weight < 0)
        {
            Engine::Log::Warning(
                fmt::format("GACHA box {}: entry {} has a negative weight; it counts as 0", UID, i));
            weight = 0;
        }
        // Weights 5, 0 and 3 are stored as 5, 5 and 8. Rolls 0 to 4 pick the first entry and 5 to
        // 7 the third; the second can't win, as its sum is no higher than the one before.
        list.emplace_back(entry.Item, TotalWeight + weight);
        TotalWeight += weight;
    }
    InnerRewardList = std::move(list);
}

std::vector<Item> GachaBox::OpenBox(int Amount) const
{
    std::vector<Item> rewards;
    for (int i = 0; i < Amount; ++i)
        if (auto reward = GenerateReward())
            rewards.push_back(std::move(*reward));
    return rewards;
}

std::optional<Item> GachaBox::GenerateReward() const
{
    if (InnerRewardList.empty())
    {
        Engine::Log::Error("Rewards are null!");
        return std::nullopt;
    }
    const std::int64_t roll = RollBelow(TotalWeight);
    for (const GachaItem& entry : InnerRewardList)
    {
        if (entry.Weight <= roll)
            continue;
        // The roll isn't repeated for a winning entry without an item, so OpenBox may return fewer
        // rewards than Amount.
        if (!entry.Item)
        {
            Engine::Log::Error("Rewards are null!");
            return std::nullopt;
        }
        return Item(entry.Item->Type, entry.Item->UID,
                    RollInclusive(entry.Item->Amount, entry.Item->MaxAmount), 0);
    }
    // With a positive total, the last sum exceeds every roll and the loop returns. A total of 0
    // makes the roll 0, which no sum exceeds, and leads here.
    Engine::Log::Error("Couldn't generate reward by weight!");
    const int index = Engine::Random::Range(0, static_cast<int>(InnerRewardList.size()));
    const auto& chosen = InnerRewardList[static_cast<std::size_t>(index)].Item;
    if (!chosen)
    {
        Engine::Log::Error("Rewards are null!");
        return std::nullopt;
    }
    return *chosen;
}

std::optional<std::vector<Item>> GachaBox::GetPossibleRewards() const
{
    if (InnerRewardList.empty())
        return std::nullopt;
    std::vector<Item> rewards;
    for (const GachaItem& entry : InnerRewardList)
    {
        if (!entry.Item)
            continue;
        const Item& item = *entry.Item;
        Item* known = nullptr;
        for (Item& r : rewards)
            if (Names(r, item))
            {
                known = &r;
                break;
            }
        if (!known)
        {
            rewards.push_back(item);
            continue;
        }
        // Ranges are widened, not listed apart: 1 to 3 and 5 to 8 become 1 to 8, although 4 is
        // never drawn.
        if (item.Amount < known->Amount)
            known->Amount = item.Amount;
        if (item.MaxAmount > known->MaxAmount)
            known->MaxAmount = item.MaxAmount;
    }
    return rewards;
}

} // namespace Corvant
