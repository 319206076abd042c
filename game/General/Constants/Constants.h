#pragma once
// The game's fixed names: scene names, item vocabulary, boost identifiers, pool tags, statistic and
// preference keys, advertisement placements and text identifiers. The values are stored in saves,
// looked up in tables and sent to services, so they never change once shipped.
//
// (This header lives in its own folder so that "General/Constants.h" keeps meaning the framework's
// constants wherever both layers' headers are visible.)

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "framework/General/Persistence/Settings.h"

namespace Nemora
{

class Constants
{
  public:
    class Scenes
    {
      public:
        static constexpr const char* LOBBY = "Lobby";
        static constexpr const char* MIREFIELD = "Playground";
    };

    class PickUps
    {
      public:
        static constexpr const char* PickupFood = "Pickup_Food";
        static constexpr const char* SpeedBoost = "Pickup_Boost_SpeedUp";
        static constexpr const char* PickupRadius = "Pickup_Boost_PickupRadius";
        static constexpr const char* CameraFOV = "Pickup_Boost_CamFOV";
        static constexpr const char* Invulnerability = "Pickup_Boost_Invulnerability";
    };

    class Inv
    {
      public:
        static constexpr const char* ResType = "Resource";
        static constexpr const char* Powerup = "Powerup";
        static constexpr const char* Skin = "Skin";
        static constexpr const char* Face = "Face";
        static constexpr const char* Hat = "Hat";
        static constexpr const char* Hands = "Hands";
        static constexpr const char* Soft = "SOFT";
        static constexpr const char* Rating = "RATING";
        static constexpr int SKINS_MAX_ID = 30;
        static constexpr int FACES_MAX_ID = 8;
        static constexpr int HATS_MAX_ID = 10;
        static constexpr int HANDS_MAX_ID = 8;
    };

    class Default
    {
      public:
        static constexpr const char* DefaultSkin = "1";
        static constexpr const char* DefaultFace = "1";
    };

    class Ads
    {
      public:
        static constexpr const char* AdsLootBoxShop = "SUPPLY_SHOP";
    };

    class ADPlacement
    {
      public:
        static constexpr const char* LOBBY_SKIN = "lobby_skin";
        static constexpr const char* TASK_RESULT_INTER = "inter_task_result";
        static constexpr const char* REVIVE = "revive";
        static constexpr const char* GAME_OVER_INTER = "inter_game_over";
    };

    class UserStatsUIDs
    {
      public:
        static constexpr const char* BestScore = "BestScore";
        static constexpr const char* BestTime = "BestTime";
        static constexpr const char* Kills = "Kills";
        static constexpr const char* Games = "Games";
        static constexpr const char* TotalPlayTime = "TotalPlayTime";
    };

    class SaveKeys
    {
      public:
        static constexpr const char* LevelIndexLocal = "CurrentLevelIndexSaved";
        // The two switches are player settings: their keys are the settings record's.
        static constexpr const char* ScreamOnOffKey = Corvant::Settings::ScreamOnOff.Key;
        static constexpr const char* HapticOnOffKey = Corvant::Settings::HapticOnOff.Key;
    };

    class Boosts
    {
      public:
        static constexpr const char* SPEED_UP = "SpeedUp";
        static constexpr const char* CAM_FOV = "CameraFOVInc";
        static constexpr const char* PICKUP_RADIUS = "PickupRadiusInc";
        static constexpr const char* INVULNERABILITY = "Invulnerability";
        static constexpr const char* FREEZE = "Freeze";
        static constexpr const char* FREEZE_ALL = "FreezeAll";
        // Every boost identifier, in the order above.
        static constexpr std::array<const char*, 6> All = {SPEED_UP,        CAM_FOV, PICKUP_RADIUS,
                                                           INVULNERABILITY, FREEZE,  FREEZE_ALL};
    };

    class ABTests
    {
      public:
        static constexpr const char* TestGroupParamKey = "ab_test_group";
    };

    class VFX
    {
      public:
        static constexpr const char* Win = "WinVFX";
    };

    class SID
    {
      public:
        static constexpr const char* NO_ADS = "SID_NO_ADS";
    };

    // The implementation identifier that names a boost's effect and icon ("SpeedUp" -> "SPEED_MF"),
    // by exact, case-sensitive comparison; none for anything that is not a boost identifier.
    static std::optional<std::string> GetBoostImplUID(std::string_view BoostUID);
};

} // namespace Nemora
