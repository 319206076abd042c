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

    Engine::ManualClock& Now() { return static_cast<Engine::ManualClock&>(world->GetClock()); }
    LocalNotifications& Package()
    {
        return static_cast<LocalNotifications&>(world->GetService<Engine::ILocalNotifications>());
    }
    void StartLanguage()
    {
        world->GetService<Engine::Assets>().SetRoot(NEMORA_TEST_ASSETS_DIR);
        Corvant::Locale::RegisterBuiltInLanguageFiles(world->GetService<Engine::Assets>());
        auto* locale = world->CreateGameObject("Locale")->AddComponent<Corvant::Locale>();
        locale->DeviceLanguageSource = [] { return std::string("en"); };
        locale->Init();
        Tick(3);
    }
    // Visits recorded at given hours (counts), so the most visited hour is known.
    void Visits(int hour, int count)
    {
        std::vector<int> hours(24, 0);
        hours[static_cast<std::size_t>(hour)] = count;
        std::string text = "{\"visitedTimes\":[";
        for (std::size_t i = 0; i < 24; ++i)
            text += (i ? "," : "") + std::to_string(hours[i]);
        world->GetService<Engine::Prefs>().SetString("VisitedTime", text + "]}");
    }
    void Make() { notifications = world->CreateGameObject("NGame")->AddComponent<NemoraNotifications>(); }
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
    EXPECT_EQ(At(1), "2026-03-11 09:00:00");
    EXPECT_EQ(At(2), "2026-03-12 09:00:00");
    EXPECT_EQ(At(3), "2026-03-13 09:00:00");
    EXPECT_EQ(At(4), "2026-03-17 09:00:00");
    EXPECT_EQ(At(5), "2026-03-11 07:30:00") << "eight hours after leaving";
    const LocalNotifications::Entry* first = Package().FindScheduled(1);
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
    world->GetService<Engine::Prefs>().DeleteKey("VisitedTime");
    notifications->ScheduleAllNotifications();
    EXPECT_EQ(At(1), "2026-01-02 11:00:00");
    EXPECT_EQ(At(5), "2026-01-01 20:00:00");
}

TEST_F(NemoraNotificationsTest, ComingBackCancelsTheChestIdentifiersThenTheRemindersAndLeavesDisplayedOnes)
{
    Make();
    notifications->Initialize("tessaly", std::vector<std::string>(10, "text"));
    Pause(true);
    Now().Advance(std::chrono::hours(30)); // the 8-hour and next-day reminders fire while away
    Package().DeliverDue();
    ASSERT_EQ(Package().Displayed().size(), 2u);
    const std::size_t from = Package().Calls().size();
    Pause(false);
    const std::vector<std::string> calls(Package().Calls().begin() + static_cast<std::ptrdiff_t>(from),
                                         Package().Calls().end());
    std::vector<std::string> expected;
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
    texts[1] = "first line\\nsecond line";
    notifications->Initialize("tessaly", texts);
    notifications->ScheduleAllNotifications();
    notifications->ScheduleAllNotifications();
    EXPECT_EQ(Package().Scheduled().size(), 5u) << "the same identifiers replace the earlier ones";
    EXPECT_EQ(Package().FindScheduled(1)->Notification.Text, "first line\nsecond line");
}

TEST_F(NemoraNotificationsTest, TooFewTextsScheduleOnlyTheDayRemindersOrNothing)
{
    const std::pair<std::size_t, std::size_t> cases[] = {{10, 5}, {9, 4}, {8, 4}, {7, 0}};
    for (const auto& [texts, scheduled] : cases)
    {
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
    Pause(true);
    Pause(false);
    EXPECT_TRUE(Package().Calls().empty());
    EXPECT_THROW(notifications->CreateNotification(), std::logic_error);
    EXPECT_THROW(notifications->CancelNotification(1), std::logic_error);
    notifications->Initialize("tessaly", std::vector<std::string>(10, "text"));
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
        const int id = NemoraNotifications::FallbackId(stamp);
        EXPECT_GE(id, 0) << stamp;
        EXPECT_EQ(id, NemoraNotifications::FallbackId(stamp)) << "the same text, the same identifier";
    }
    Make();
    notifications->Initialize("tessaly", std::vector<std::string>(10, "text"));
    auto notification = notifications->CreateNotification();
    notification->SetDeliveryTime(Clock::FromCivil(2026, 1, 2));
    const std::optional<int> id = notifications->ScheduleNotification(notification);
    ASSERT_TRUE(id);
    EXPECT_GE(*id, 0);
    EXPECT_EQ(Package().FindScheduled(*id)->Channel, "tessaly");
}

TEST_F(NemoraNotificationsTest, ABoxIdentifierMapsToItsReminderIdentifier)
{
    const std::pair<const char*, int> cases[] = {{"SUPPLY_1", 6}, {"CommonBox", 7}, {"SUPPLY_SHOP", 8}, {"Other", 12}, {"", 12}};
    for (const auto& [box, id] : cases)
        EXPECT_EQ(NemoraNotifications::GetIntID(box), id) << box;
}

} // namespace
