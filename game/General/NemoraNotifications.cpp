/*
 * Prepares the texts of the game's reminders and clears old ones when the player returns. Init
 * fixes the streak day, stores it in the preferences and passes the localised texts to the base
 * class. GetChestsForNotifications stands apart from that path: it reads the loot-box slots and
 * returns a list, leaving any scheduling to its caller.
 */
#include "game/General/NemoraNotifications.h"

#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/World.h"
#include "engine/Prefs/Prefs.h"
#include "framework/General/Locale/Locale.h"
#include "framework/General/LootBoxes/LootBoxController.h"
#include "framework/Utils/TextFormat.h"

namespace Nemora
{

namespace
{
// Capitals of the Latin and Cyrillic letters a box's name is written in; other bytes as they are.
std::string InCapitals(const std::string& Text)
{
    std::string out;
    for (std::size_t i = 0; i < Text.size(); ++i)
    {
        // Unsigned, because bytes from 0x80 up would be negative where char is signed and the
        // range tests below would fail.
        const auto c = static_cast<unsigned char>(Text[i]);
        // At the last byte next is 0, which matches no Cyrillic range, so a lead byte cut off at
        // the end is copied unchanged.
        const auto next = i + 1 < Text.size() ? static_cast<unsigned char>(Text[i + 1]) : 0;
        if (c >= 'a' && c <= 'z')
            out += static_cast<char>(c - 'a' + 'A');
        else if (c == 0xD0 && next >= 0xB0 && next <= 0xBF) // а..п
        {
            // In UTF-8 these capitals lie 0x20 lower under the same lead byte: D0 B0 becomes D0
            // 90. The extra step of i skips the second byte already used.
            out += static_cast<char>(0xD0);
            out += static_cast<char>(next - 0x20);
            ++i;
        }
        else if (c == 0xD1 && next >= 0x80 && next <= 0x8F) // р..я
        {
            // Here the lead byte changes too, as the capitals sit in the D0 block: D1 80 becomes
            // D0 A0.
            out += static_cast<char>(0xD0);
            out += static_cast<char>(next + 0x20);
            ++i;
        }
        else if (c == 0xD1 && next == 0x91) // ё
        {
            // This letter lies outside the regular offsets, so its pair is written out: D1 91
            // becomes D0 81.
            out += static_cast<char>(0xD0);
            out += static_cast<char>(0x81);
            ++i;
        }
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::vector<std::string> Split(const std::string& Text, char Separator)
{
    // Starts with one empty part, so the result is never empty: "a|b" gives two parts, "a|" gives
    // "a" and an empty one, and empty text gives one. The random choice of a body relies on this.
    std::vector<std::string> parts(1);
    for (const char c : Text)
    {
        if (c == Separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}
} // namespace

std::vector<ChestNotification> NemoraNotifications::GetChestsForNotifications(
    const Corvant::LootBoxController* Controller)
{
    std::vector<ChestNotification> out;
    if (Controller == nullptr || !Controller->PlayerBoxes)
        return out;
    const Engine::Clock& clock = Controller->GetWorld().GetClock();
    bool bReady = false;
    for (const std::optional<Corvant::FLootBox>& slot : Controller->PlayerBoxes->Slots)
    {
        if (!slot || !slot->UID || slot->UID->empty() || *slot->UID == "SUPPLY_SHOP")
            continue;
        // Only a flag is kept, so three ready boxes still lead to a single reminder after the
        // loop.
        if (slot->State == Corvant::FLootBox::EState::READY_TO_OPEN)
            bReady = true;
        // A box without its timer has no moment to remind of.
        if (slot->State != Corvant::FLootBox::EState::OPENING || !slot->OpenConditions)
            continue;
        ChestNotification n;
        const std::string name = InCapitals(Corvant::Locale::GetText("SID_" + *slot->UID));
        n.Title = Corvant::TextFormat::Format(Corvant::Locale::GetText("SID_NOTIF_CHEST_T"), {name});
        const std::vector<std::string> bodies = Split(Corvant::Locale::GetText("SID_NOTIF_CHEST_D"), '|');
        n.Body = bodies[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(bodies.size())))];
        // The limit is added in seconds to the time label, then the UTC offset moves it to local
        // time: label 10:00, MaxAmount 3600 and an offset of two hours give 13:00.
        const Corvant::DateTime done =
            slot->TimeLabel.AddSeconds(static_cast<double>(slot->OpenConditions->MaxAmount));
        n.DT = Engine::Clock::FromTicks(done.Ticks) + clock.UtcOffset();
        out.push_back(std::move(n));
    }
    if (bReady)
    {
        ChestNotification n;
        n.DT = clock.LocalNow() + std::chrono::hours(1);
        n.Title = Corvant::Locale::GetText("SID_NOTIF_CHEST_ANY_T");
        n.Body = Corvant::Locale::GetText("SID_NOTIF_CHEST_ANY_D");
        out.push_back(std::move(n));
    }
    return out;
}

void NemoraNotifications::Init()
{
    // The title names this day and the next, starting from 2: Day 0 or 1 gives 2 and 3, Day 5
    // gives 5 and 6. The raised value is also the one stored.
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
    // The platform is used only once initialised; the base class handles the return in either
    // case.
    if (Initialized())
        for (int id = 6; id <= 12; ++id)
            Platform()->CancelNotification(id);
    GameNotificationsManager::OnForegrounding();
}

// A new identifier should stay within 6 to 12, the range OnForegrounding cancels.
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
