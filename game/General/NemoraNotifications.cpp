#include "game/General/NemoraNotifications.h"

#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Prefs/Prefs.h"
#include "framework/General/Locale/Locale.h"
#include "framework/Utils/TextFormat.h"

namespace Nemora
{

void NemoraNotifications::Init()
{
    if (Day <= 1)
        Day = 2;
    const std::string title = Corvant::TextFormat::Format(Corvant::Locale::GetText("SID_NOTIF_DAY1_T"),
                                                          {std::to_string(Day), std::to_string(Day + 1)});
    GetWorld().GetService<Engine::Prefs>().SetInt(DayKey, Day);
    std::vector<std::string> texts{title};
    for (const char* id : {"SID_NOTIF_DAY1_D", "SID_NOTIF_DAY2_T", "SID_NOTIF_DAY2_D", "SID_NOTIF_DAY3_T",
                           "SID_NOTIF_DAY3_D", "SID_NOTIF_DAY7_T", "SID_NOTIF_DAY7_D", "SID_NOTIF_8HOURS_T",
                           "SID_NOTIF_8HOURS_D"})
        texts.push_back(Corvant::Locale::GetText(id));
    Initialize(ChannelId, std::move(texts));
}

void NemoraNotifications::OnForegrounding()
{
    if (Initialized())
        for (int id = 6; id <= 12; ++id)
            Platform()->CancelNotification(id);
    GameNotificationsManager::OnForegrounding();
}

int NemoraNotifications::GetIntID(const std::string& BoxId)
{
    if (BoxId == "SUPPLY_1")
        return 6;
    if (BoxId == "CommonBox")
        return 7;
    if (BoxId == "SUPPLY_SHOP")
        return 8;
    return 12;
}

void NemoraNotifications::Test()
{
    OnBackgrounding();
    Engine::Log::Info("Day = " + std::to_string(Day));
}

} // namespace Nemora
