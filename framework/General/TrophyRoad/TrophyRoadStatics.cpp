/*
 * Produces roads that are ready to use. Load reads the saved one and falls back on New, and both
 * finish in Init, so a road is checked and saved before the caller gets it.
 */
#include "framework/General/TrophyRoad/TrophyRoadStatics.h"

#include <cstdint>

#include "engine/Core/Log.h"
#include "framework/General/Persistence/Persistence.h"

namespace Corvant
{

bool TrophyRoadStatics::IsValid(const TrophyRoad* InRoad)
{
    return InRoad != nullptr && InRoad->CurrentLevel >= 0 && InRoad->CurrentProgress.x >= 0 &&
           InRoad->CurrentProgress.z >= 0;
}

std::shared_ptr<TrophyRoad> TrophyRoadStatics::Load(std::shared_ptr<const TrophyRoadConfig> InMyConfig)
{
    if (!InMyConfig)
    {
        Engine::Log::Error("Something went wrong!");
        return nullptr;
    }
    std::optional<TrophyRoad> saved = Persistence::GetEncryptedKeepingUnreadable<TrophyRoad>(InMyConfig->SaveKey);
    if (!saved || !IsValid(&*saved))
        return New(std::move(InMyConfig));
    auto road = std::make_shared<TrophyRoad>(std::move(*saved));
    road->Init(std::move(InMyConfig));
    return road;
}

std::shared_ptr<TrophyRoad> TrophyRoadStatics::New(std::shared_ptr<const TrophyRoadConfig> InMyConfig)
{
    if (!InMyConfig)
    {
        Engine::Log::Error("Unable to init Trophy road! Please fix it!");
        return nullptr;
    }
    auto road = std::make_shared<TrophyRoad>();
    const glm::ivec2 bounds = InMyConfig->GetLevelBounds(0);
    road->CurrentProgress = glm::ivec3(bounds.x, 0, bounds.y);
    // An empty list rather than an absent one, so it is saved as [] and not null.
    road->UnclaimedReward.emplace();
    // Init runs the usual check, so a curve whose first threshold is 0 or less can raise the level
    // at once.
    road->Init(std::move(InMyConfig));
    return road;
}

float TrophyRoadStatics::NormalizedProgress(const glm::ivec3& InData)
{
    if (InData.z == InData.x)
        return 0.0f;
    // Widened so the differences cannot overflow. (90, 95, 160) gives 5 / 70, about 0.07; the
    // result is not clamped to 0 and 1.
    const auto covered = static_cast<std::int64_t>(InData.y) - InData.x;
    const auto span = static_cast<std::int64_t>(InData.z) - InData.x;
    return static_cast<float>(covered) / static_cast<float>(span);
}

} // namespace Corvant
