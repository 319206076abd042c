/*
 * Builds the arena settings from JSON by starting with an object full of defaults and overwriting
 * it member by member. Each read passes the current value as the fallback together with the
 * permitted range, so the defaults live in the class declaration alone. Whatever the input holds,
 * the caller gets an object and not null.
 */
#include "game/Configs/PlaygroundConfigSO.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "game/Configs/ConfigReader.h"

namespace Nemora
{

std::shared_ptr<PlaygroundConfigSO> PlaygroundConfigSO::FromJson(const nlohmann::json& json,
                                                                 const std::string& file)
{
    auto so = std::make_shared<PlaygroundConfigSO>();
    const ConfigReader r(json, file);
    if (!r.IsObject())
        return so;

    // The list is read aside first, so an empty result cannot wipe the default tile. An absent
    // member keeps the default without reaching the report below.
    std::vector<std::string> bgs = r.Strings("AvailableBGs");
    if (!bgs.empty())
        so->AvailableBGs = std::move(bgs);
    else if (r.Has("AvailableBGs"))
        r.Problem("AvailableBGs", "lists no background", "[\"" + so->AvailableBGs.front() + "\"]");

    so->InitialWormLength = r.Int("InitialWormLength", so->InitialWormLength, 0, MaxInitialWormLength);
    so->WormCount = r.Int("WormCount", so->WormCount, 1, MaxWormCount);
    so->InitialRoomScoreRange = r.IntRange("InitialRoomScoreRange", so->InitialRoomScoreRange, 0, MaxScore);
    so->NewAIRespawnScoreRange =
        r.IntRange("NewAIRespawnScoreRange", so->NewAIRespawnScoreRange, 0, MaxScore);
    so->NewAINearThePlayerScoreChance =
        r.Int("NewAINearThePlayerScoreChance", so->NewAINearThePlayerScoreChance, 0, 100);
    so->WormPointsConfig = std::make_shared<WormPointsSO>(WormPointsSO::Read(r.Child("WormPointsConfig")));

    // Unequal sides shrink to the smaller one: [300, 200] becomes [200, 200]. The report comes
    // before the assignment because it quotes the size as it was read.
    Engine::Vector2 size = r.Vec2("ArenaSize", so->ArenaSize, MinArenaSide, MaxArenaSide);
    if (size.x != size.y)
    {
        const float side = std::min(size.x, size.y);
        r.Problem("ArenaSize", fmt::format("must be a square, got [{}, {}]", size.x, size.y),
                  fmt::format("[{}, {}]", side, side));
        size = Engine::Vector2(side, side);
    }
    so->ArenaSize = size;
    return so;
}

} // namespace Nemora
