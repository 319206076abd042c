#pragma once
// The game's local notifications: supplies the localised reminder texts (the day-1 title filled
// with the streak day and the next one) and the channel "tessaly", and on every return also
// cancels the identifiers 6 to 12 that the loot-box reminders would use. The root game manager
// holds it; the boot calls Init once the language texts are loaded.
#include <string>
#include <vector>

#include "framework/Notifications/GameNotificationsManager.h"
#include "game/General/ChestNotification.h"

namespace Corvant
{
class LootBoxController;
}

namespace Nemora
{

class NemoraNotifications : public Corvant::Notifications::GameNotificationsManager
{
  public:
    static constexpr const char* ChannelId = "tessaly";
    static constexpr const char* DayKey = "DSTREAK";

    int Day = 0;

    void Init();
    void OnForegrounding() override;
    // The reminder identifier of a loot box: "SUPPLY_1" 6, "CommonBox" 7, "SUPPLY_SHOP" 8, any other 12.
    static int GetIntID(const std::string& BoxId);
    // Schedules as leaving would, then logs "Day = " and the day.
    void Test();
    // The loot-box reminders the controller's boxes call for (nothing schedules them): one per box
    // opening, at the end of its timer in local time, titled with its name in capitals; one an
    // hour from now when any box is ready to open. The shop's supply box never has one. Empty
    // without a controller or before its slots are loaded.
    static std::vector<ChestNotification> GetChestsForNotifications(const Corvant::LootBoxController* Controller);
};

} // namespace Nemora
