/*
 * Drives NemoraNotifications against a manual clock and the local notification package, and reads
 * back what was scheduled, cancelled or displayed. Pausing the application schedules five
 * reminders, and resuming cancels them by identifier. The tests also cover the choice of hour from
 * recorded visits, too few texts, calls out of order, and identifiers for notifications and boxes.
 * The last two build loot-box reminders directly from a controller's slots, with real language
 * files loaded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Platform/LocalNotifications.h"
#include "engine/Prefs/Prefs.h"
#include "framework/General/Locale/Locale.h"
#include "framework/General/LootBoxes/LootBoxController.h"
#include "framework/Utils/TextFormat.h"
#include "game/General/NemoraNotifications.h"
#include "tests/engine/EngineTestUtil.h"

namespace
{
using Engine::Clock;
using Engine::LocalNotifications;
using Nemora::NemoraNotifications;

class NemoraNotificationsTest : public EngineTest::WorldTest
{
  protected:
    NemoraNotifications* notifications = nullptr;

    // The cast is unchecked, so it holds only as long as the test world runs on a manual clock.
    Engine::ManualClock& Now() { return static_cast<Engine::ManualClock&>(world->GetClock()); }
    LocalNotifications& Package()
    {
        return static_cast<LocalNotifications&>(world->GetService<Engine::ILocalNotifications>());
    }
    void StartLanguage(const char* Code = "en")
    {
        world->GetService<Engine::Assets>().SetRoot(NEMORA_TEST_ASSETS_DIR);
        Corvant::Locale::RegisterBuiltInLanguageFiles(world->GetService<Engine::Assets>());
        auto* locale = world->CreateGameObject("Locale")->AddComponent<Corvant::Locale>();
        // The source is set before Init so that the wanted language code is in place when Init
        // runs; the ticks then give the loading time before a test reads any text.
        locale->DeviceLanguageSource = [Code] { return std::string(Code); };
        locale->Init();
        Tick(3);
    }
    // Visits recorded at given hours (counts), so the most visited hour is known.
    void Visits(int hour, int count)
    {
        // Visits(9, 5) stores 24 numbers with 5 at index 9 and zeros elsewhere. The hour indexes
        // the list directly, so it must lie between 0 and 23.
        std::vector<int> hours(24, 0);
        hours[static_cast<std::size_t>(hour)] = count;
        std::string text = "{\"visitedTimes\":[";
        for (std::size_t i = 0; i < 24; ++i)
            text += (i ? "," : "") + std::to_string(hours[i]);
        world->GetService<Engine::Prefs>().SetString("VisitedTime", text + "]}");
    }
    void Make() { notifications = world->CreateGameObject("NGame")->AddComponent<NemoraNotifications>(); }
    // A missing entry gives "none", so a reminder that was not scheduled fails as a readable
    // mismatch instead of a null dereference.
    std::string At(int id)
    {
        const LocalNotifications::Entry* e = Package().FindScheduled(id);
        return e ? LocalNotifications::FormatLocal(e->Notification.FireTime) : "none";
    }
    void Pause(bool bPaused)
    {
        world->RaiseApplicationPause(bPaused);
    }
};

TEST_F(NemoraNotificationsTest, LeavingAt2330WithMostVisitsAtNineSchedulesTheFiveRemindersAtTheirHours)
{
    StartLanguage();
    Now().Set(Clock::FromCivil(2026, 3, 10, 23, 30));
    Visits(9, 5);
    Make();
    notifications->Init();
    Pause(true);
    // Reminders 1 to 4 fall one, two, three and seven days after the day of leaving, at the most
    // visited hour. Reminder 5 ignores that hour: 23:30 plus eight hours is 07:30 on the next day.
    EXPECT_EQ(At(1), "2026-03-11 09:00:00");
    EXPECT_EQ(At(2), "2026-03-12 09:00:00");
    EXPECT_EQ(At(3), "2026-03-13 09:00:00");
    EXPECT_EQ(At(4), "2026-03-17 09:00:00");
    EXPECT_EQ(At(5), "2026-03-11 07:30:00") << "eight hours after leaving";
    const LocalNotifications::Entry* first = Package().FindScheduled(1);
    // The lines below dereference the entry, so a missing one has to end the test here.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Notification.Title, "Day 2 in a row! Day 3 is waiting") << "Day is 2 by default";
    EXPECT_EQ(first->Channel, "tessaly");
    EXPECT_EQ(first->Notification.SmallIcon, "ic_stat_mail");
    EXPECT_EQ(first->Notification.LargeIcon, "big");
    EXPECT_EQ(world->GetService<Engine::Prefs>().GetInt("DSTREAK"), 2);
    EXPECT_TRUE(log.ContainsSubstring("Notification 1 scheduled for 2026-03-11 09:00:00 (local)"));
}

TEST_F(NemoraNotificationsTest, WithoutRecordedVisitsTheDayRemindersComeAtEleven)
{
    Make();
    notifications->Initialize("tessaly", std::vector<std::string>(10, "text"));
    // Removed after Initialize, so that no visit recorded up to this point can decide the hour and
    // the default of eleven applies.
    world->GetService<Engine::Prefs>().DeleteKey("VisitedTime");
    notifications->ScheduleAllNotifications();
    EXPECT_EQ(At(1), "2026-01-02 11:00:00");
    // The world's clock starts at noon on 2026-01-01, so eight hours later is 20:00 on the same
    // day.
    EXPECT_EQ(At(5), "2026-01-01 20:00:00");
}

TEST_F(NemoraNotificationsTest, ComingBackCancelsTheChestIdentifiersThenTheRemindersAndLeavesDisplayedOnes)
{
    Make();
    notifications->Initialize("tessaly", std::vector<std::string>(10, "text"));
    Pause(true);
    // Thirty hours after noon is 18:00 on the next day. That is past reminders 5 and 1 but before
    // reminder 2, which is why exactly two are displayed.
    Now().Advance(std::chrono::hours(30)); // the 8-hour and next-day reminders fire while away
    Package().DeliverDue();
    ASSERT_EQ(Package().Displayed().size(), 2u);
    // Marks where the log of package calls stands, so that only the calls made by coming back are
    // compared.
    const std::size_t from = Package().Calls().size();
    Pause(false);
    const std::vector<std::string> calls(Package().Calls().begin() + static_cast<std::ptrdiff_t>(from),
                                         Package().Calls().end());
    std::vector<std::string> expected;
    // The order is part of the check. The list also holds chest identifiers that were never
    // scheduled here and the two reminders already delivered: cancelling goes by the fixed
    // identifiers, not by what is pending.
    for (int id : {6, 7, 8, 9, 10, 11, 12, 5, 1, 2, 3, 4})
        expected.push_back("CancelScheduledNotification(" + std::to_string(id) + ")");
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(Package().Scheduled().empty());
    EXPECT_EQ(Package().Displayed().size(), 2u) << "a reminder already shown stays";
}

TEST_F(NemoraNotificationsTest, ScheduleWithTheSameIdentifierReplacesAndABodyEscapeBecomesALineBreak)
{
    Make();
    std::vector<std::string> texts(10, "text");
    // The doubled backslash puts a backslash and the letter n into the text, as two characters;
    // scheduling has to turn them into one real line break. Text 1 is the body of reminder 1.
    texts[1] = "first line\\nsecond line";
    notifications->Initialize("tessaly", texts);
    notifications->ScheduleAllNotifications();
    // The second call reuses identifiers 1 to 5, so the package must still hold five entries and
    // not ten.
    notifications->ScheduleAllNotifications();
    EXPECT_EQ(Package().Scheduled().size(), 5u) << "the same identifiers replace the earlier ones";
    EXPECT_EQ(Package().FindScheduled(1)->Notification.Text, "first line\nsecond line");
}

TEST_F(NemoraNotificationsTest, TooFewTextsScheduleOnlyTheDayRemindersOrNothing)
{
    // Ten texts are enough for all five reminders, while nine or eight lose the eight-hour one.
    // Seven schedule nothing, not even the day reminders they might still cover, and leave a
    // message in the log.
    const std::pair<std::size_t, std::size_t> cases[] = {{10, 5}, {9, 4}, {8, 4}, {7, 0}};
    for (const auto& [texts, scheduled] : cases)
    {
        // Replacing the world leaves the notifications pointer dangling until Make sets it again.
        // The log belongs to the fixture and outlives the world, so it is cleared separately.
        world = std::make_unique<Engine::World>();
        log.Clear();
        Make();
        notifications->Initialize("tessaly", std::vector<std::string>(texts, "text"));
        notifications->ScheduleAllNotifications();
        EXPECT_EQ(Package().Scheduled().size(), scheduled) << texts;
        EXPECT_EQ(log.Contains("Cant show notifications!"), scheduled == 0) << texts;
    }
}

TEST_F(NemoraNotificationsTest, CallsOutOfOrderThrowAndAPauseBeforeInitChangesNothing)
{
    Make();
    // Neither direction of the pause may reach the package before Initialize has run.
    Pause(true);
    Pause(false);
    EXPECT_TRUE(Package().Calls().empty());
    EXPECT_THROW(notifications->CreateNotification(), std::logic_error);
    // EXPECT_THROW also accepts derived types, and std::invalid_argument derives from
    // std::logic_error, so these checks do not tell the two apart.
    EXPECT_THROW(notifications->CancelNotification(1), std::logic_error);
    notifications->Initialize("tessaly", std::vector<std::string>(10, "text"));
    // A second Initialize is refused whatever its texts are; the first one stays in force for the
    // calls below.
    EXPECT_THROW(notifications->Initialize("tessaly", {}), std::logic_error);
    auto notification = notifications->CreateNotification();
    EXPECT_THROW(notification->SetDeliveryTime(std::nullopt), std::invalid_argument);
    EXPECT_THROW(notifications->Platform()->ScheduleNotification(nullptr), std::invalid_argument);
}

TEST_F(NemoraNotificationsTest, ANotificationWithoutAnIdentifierGetsAStableNonNegativeOne)
{
    // The last two hash to values whose top bit is set.
    for (const char* stamp : {"260101120000000000", "000000000000000000", "260310233000000001", "260310233000000004"})
    {
        // The identifier is computed from the time stamp text alone, so equal stamps give equal
        // identifiers. A hash with its top bit set would be negative as a plain int and has to be
        // brought into the non-negative range.
        const int id = NemoraNotifications::FallbackId(stamp);
        EXPECT_GE(id, 0) << stamp;
        EXPECT_EQ(id, NemoraNotifications::FallbackId(stamp)) << "the same text, the same identifier";
    }
    Make();
    notifications->Initialize("tessaly", std::vector<std::string>(10, "text"));
    auto notification = notifications->CreateNotification();
    notification->SetDeliveryTime(Clock::FromCivil(2026, 1, 2));
    // No identifier was set on the notification, so the returned one is the caller's only handle
    // for finding or cancelling it later.
    const std::optional<int> id = notifications->ScheduleNotification(notification);
    ASSERT_TRUE(id);
    EXPECT_GE(*id, 0);
    EXPECT_EQ(Package().FindScheduled(*id)->Channel, "tessaly");
}

TEST_F(NemoraNotificationsTest, ABoxIdentifierMapsToItsReminderIdentifier)
{
    // 12 is the catch-all for a box that is not known, the empty identifier included, so all such
    // boxes share one reminder identifier.
    const std::pair<const char*, int> cases[] = {{"SUPPLY_1", 6}, {"CommonBox", 7}, {"SUPPLY_SHOP", 8}, {"Other", 12}, {"", 12}};
    for (const auto& [box, id] : cases)
        EXPECT_EQ(NemoraNotifications::GetIntID(box), id) << box;
}

// The loot-box reminders: one per box opening, at the end of its timer in local time, titled with
// its name in capitals; one an hour from now when any box is ready; nothing for the shop's supply
// box, an empty slot, a box without its timer, or a controller whose slots are not loaded.
TEST_F(NemoraNotificationsTest, ChestRemindersComeForOpeningBoxesAndOneForAReadyOne)
{
    StartLanguage();
    Now().Set(Clock::FromCivil(2026, 3, 1, 10, 0, 0));
    auto* controller = world->CreateGameObject("Boxes")->AddComponent<Corvant::LootBoxController>();
    EXPECT_TRUE(NemoraNotifications::GetChestsForNotifications(nullptr).empty());
    EXPECT_TRUE(NemoraNotifications::GetChestsForNotifications(controller).empty()) << "slots not loaded";

    // Builds one slot. The box starts at 9:00 with a timer of 3 * 3600 seconds; without bTimer its
    // open conditions are left unset. The optional return type matches the slots, which can be
    // empty.
    const auto box = [](const char* uid, Corvant::FLootBox::EState state, bool bTimer) {
        Corvant::FLootBox b;
        b.UID = uid;
        b.State = state;
        b.TimeLabel = Corvant::DateTime::FromCivil(2026, 3, 1, 9, 0, 0);
        if (bTimer)
            b.OpenConditions = Corvant::Item("LootBox", uid, 0, 3 * 3600);
        return std::optional<Corvant::FLootBox>(b);
    };
    using S = Corvant::FLootBox::EState;
    // PlayerBoxes starts out unset, which is the "not loaded" state checked above. It needs a
    // store before its slots can be reached.
    controller->PlayerBoxes = Corvant::FLootBoxStore{};
    // Only the first slot qualifies. The last one is IDLE with a timer, which shows that a timer
    // alone does not earn a reminder: the box must be opening.
    controller->PlayerBoxes->Slots = {box("CommonBox", S::OPENING, true), std::nullopt,
                                      box("SUPPLY_SHOP", S::OPENING, true), box("SUPPLY_1", S::OPENING, false),
                                      box("SUPPLY_1", S::IDLE, true)};
    const std::vector<Nemora::ChestNotification> opening = NemoraNotifications::GetChestsForNotifications(controller);
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_EQ(opening[0].Title, Corvant::TextFormat::Format(Corvant::Locale::GetText("SID_NOTIF_CHEST_T"),
                                                           {"COMMON CHEST"}));
    // The language text holds several bodies separated by '|' and one of them is picked. The test
    // accepts whichever it is by looking for the body inside the whole text.
    EXPECT_NE(Corvant::Locale::GetText("SID_NOTIF_CHEST_D").find(opening[0].Body), std::string::npos);
    EXPECT_EQ(opening[0].Body.find('|'), std::string::npos) << "one variant of the body";
    // The end counts from the box's own start and not from the clock, which stands at 10:00: 9:00
    // plus three hours is 12:00, and the offset then turns it into local time.
    EXPECT_EQ(opening[0].DT, Clock::FromCivil(2026, 3, 1, 12, 0, 0) + Now().UtcOffset()) << "9:00 plus three hours";
    EXPECT_TRUE(opening[0].UID.empty());

    controller->PlayerBoxes->Slots.push_back(box("SUPPLY_1", S::READY_TO_OPEN, true));
    const std::vector<Nemora::ChestNotification> ready = NemoraNotifications::GetChestsForNotifications(controller);
    ASSERT_EQ(ready.size(), 2u);
    // The reminder for a ready box comes after those for opening boxes and uses a general text
    // without a box name. Its time is an hour from the current moment, whatever the box's timer
    // says.
    EXPECT_EQ(ready[1].Title, Corvant::Locale::GetText("SID_NOTIF_CHEST_ANY_T"));
    EXPECT_EQ(ready[1].Body, Corvant::Locale::GetText("SID_NOTIF_CHEST_ANY_D"));
    EXPECT_EQ(ready[1].DT, Now().LocalNow() + std::chrono::hours(1));
}

TEST_F(NemoraNotificationsTest, AChestReminderWritesARussianBoxNameInCapitals)
{
    StartLanguage("ru");
    auto* controller = world->CreateGameObject("Boxes")->AddComponent<Corvant::LootBoxController>();
    Corvant::FLootBox b;
    b.UID = "CommonBox";
    b.State = Corvant::FLootBox::EState::OPENING;
    b.OpenConditions = Corvant::Item("LootBox", "CommonBox", 0, 60);
    controller->PlayerBoxes = Corvant::FLootBoxStore{};
    controller->PlayerBoxes->Slots = {b};
    const auto reminders = NemoraNotifications::GetChestsForNotifications(controller);
    ASSERT_EQ(reminders.size(), 1u);
    const std::string name = Corvant::Locale::GetText("SID_CommonBox");
    // A lookup that gave back its own key would make the next check pass for the wrong reason, so
    // a real translation is required first.
    ASSERT_NE(name, "SID_CommonBox");
    EXPECT_EQ(reminders[0].Title.find(name), std::string::npos) << "not as written: " << reminders[0].Title;
    // The escapes are the UTF-8 bytes of Cyrillic capitals, two bytes a letter. Upper-casing that
    // handles only ASCII would leave the name unchanged and fail here.
    EXPECT_NE(reminders[0].Title.find("\xD0\xA1\xD0\xA3\xD0\x9D\xD0\x94\xD0\xA3\xD0\x9A"), std::string::npos)
        << reminders[0].Title;
}

} // namespace
