#pragma once
// Arena tuning: background tiles, worm count and start length, the score ranges of computer-driven
// worms, and the growth curves. Read once from the arena configuration file; the match set-up, the
// controllers, the camera and the match game mode read it through Configs::PlayConfig.
//
// Contract: every value satisfies the range noted beside it. A value of the file that does not is
// logged (file and member named) and replaced by the default below, which keeps a match playable:
// WormCount is at least 1 (the player), score ranges have x <= y, the arena is a square.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Math.h"
#include "game/Configs/WormPointsSO.h"

namespace Nemora
{

class PlaygroundConfigSO
{
  public:
    static constexpr int MaxWormCount = 256;
    static constexpr int MaxInitialWormLength = 500;
    static constexpr int MaxScore = 10'000'000;
    static constexpr float MinArenaSide = 100.0f; // computer worms respawn more than 75 units from the player
    static constexpr float MaxArenaSide = 5000.0f;

    // Background tile identifiers; the arena loads "…T_BG_Atlas.spriteatlas[T_BGTile_<id>]". Non-empty.
    std::vector<std::string> AvailableBGs = {"Meadow"};
    int InitialWormLength = 0;               // [0, MaxInitialWormLength]
    int WormCount = 1;                       // [1, MaxWormCount], the player's worm included
    glm::ivec2 InitialRoomScoreRange{0, 0};  // [x, y) with 0 <= x <= y <= MaxScore
    glm::ivec2 NewAIRespawnScoreRange{0, 0}; // likewise
    int NewAINearThePlayerScoreChance = 30;  // percent, [0, 100]
    std::shared_ptr<WormPointsSO> WormPointsConfig = std::make_shared<WormPointsSO>();
    // Width and height of the arena, centred on the origin. The four borders only close on a
    // square, so both sides are equal.
    Engine::Vector2 ArenaSize{200.0f, 200.0f};

    static std::shared_ptr<PlaygroundConfigSO> FromJson(const nlohmann::json& json, const std::string& file);
};

} // namespace Nemora
