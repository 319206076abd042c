#pragma once
// The profile component on the root game manager's object: the profile record and the inventory,
// loaded once (BeginPlay, at the end of the boot) with first-run defaults and the starting
// inventory when nothing is saved, and saved whole at the save points (every grant, an equipped
// cosmetic or an accepted nickname, every match end). The bigger-start coefficient of the next
// match lives here too and is never saved.
//
// Contract: Data and Inv exist from BeginPlay on. Loading repairs the equipped skin to "1" when it
// is not owned and gives an inventory without skins skin "1"; it does not save by itself (the root
// manager saves right after). A saved record that cannot be read gives the first-run defaults, its
// text kept aside (see Persistence). The test group "A" or "B" is drawn and saved only when none is
// saved yet. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "engine/Core/Component.h"
#include "framework/General/Items/Item.h"
#include "game/General/FUser.h"
#include "game/General/Inventory.h"

namespace Corvant
{
class AProgress;
}

namespace Nemora
{

class User : public Engine::Component
{
  public:
    static constexpr const char* SaveKey = "UserData";

    std::optional<FUser> Data;
    std::shared_ptr<Inventory> Inv;
    // Optional rating progress fed by "RATING" resource changes; nothing in the game attaches one.
    std::shared_ptr<Corvant::AProgress> RatingProgress;
    // Coefficient of a bigger start for the next match; 0 normally; never saved.
    float InitialSizeCoef = 0.0f;

    void OnDestroy() override;

    // Loads the profile and inventory, then subscribes the rating handler to the store.
    void BeginPlay();
    // The record saved under "UserData"; none when nothing is saved or it cannot be read.
    static std::optional<FUser> LoadFUser();
    // The record, the inventory and an attached rating progress, each when there is one.
    void Save();
    // 0 for an empty key, a key not present, or no record.
    int GetStat(const std::string& StatUID) const;
    float UpdateStat(const std::string& StatUID, int Delta, bool bSet);
    // After a match: play time added, best time and best score raised when beaten, one more game;
    // then the profile is saved.
    void GameOver_UpdateStats(int Score, int GameTime);

  private:
    void Load();
    void SubsToItemsFlow(bool bSubs);
    void Store_EventOnItemChanged(Corvant::Item& Current, int Delta, bool bInstant);

    std::shared_ptr<Corvant::ItemStore> RatingSubscribed;
};

} // namespace Nemora
