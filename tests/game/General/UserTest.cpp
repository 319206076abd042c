/*
 * Checks how a player's profile, inventory and test group are loaded at boot, replaced by defaults
 * when absent or unreadable, and written back. A test seeds saved records with Store, boots a
 * user, then compares the live object with the text that Stored reads back, so both memory and
 * storage are covered. Seeding has to come before the boot, because the boot reads the records and
 * then saves over them. A second boot inside one test first needs NGame::Destroy(true), so that a
 * new root loads the records again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/General/Progress/AProgress.h"
#include "framework/General/Progress/ProgressConfigSO.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "tests/game/General/ProfileFixture.h"

namespace
{
using Corvant::Item;

// Compared as exact text, so the order of the fields, the zero statistics and the explicit nulls
// are all part of the expectation. Adding or reordering a saved field means updating this string.
constexpr const char* FirstRunProfile =
    R"({"Name":"Player","StatsData":{"Data":{"Kills":0,"TotalPlayTime":0,"BestScore":0,"BestTime":0,"Games":0}},)"
    R"("ActiveSkin":"1","activeFace":null,"activeHat":null,"activeHands":null})";

class UserTest : public GameTest::ProfileTest
{
};

TEST_F(UserTest, AFirstRunMakesTheDefaultProfileAndStartingInventoryAndTheBootSavesBoth)
{
    Nemora::User& user = BootedUser();
    ASSERT_TRUE(user.Data);
    EXPECT_EQ(user.Data->Name, "Player");
    EXPECT_EQ(user.Data->ActiveSkin, "1");
    EXPECT_FALSE(user.Data->activeFace);
    EXPECT_FALSE(user.Data->activeHat);
    EXPECT_FALSE(user.Data->activeHands);
    EXPECT_EQ(user.GetStat("Games"), 0);
    EXPECT_EQ(Stored("UserData"), FirstRunProfile);
    ASSERT_TRUE(Stored("Inventory"));
    // The first 20 characters end right after the key "1", so this pins Skin as the first group
    // and skin 1 as its first item without fixing the rest of the starting inventory.
    EXPECT_EQ(Stored("Inventory")->substr(0, 20), R"({"Data":{"Skin":{"1")");
    const std::optional<std::string> group = Stored("ab_test_group");
    ASSERT_TRUE(group);
    // The draw is not scripted here, so either group is accepted. The record is a JSON string,
    // hence the quotes inside the expected text.
    EXPECT_TRUE(*group == R"("A")" || *group == R"("B")") << *group;
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(UserTest, ASavedProfileAndInventoryAreLoadedAsSaved)
{
    Store("UserData", R"({"Name":"Wormy","StatsData":{"Data":{"Games":3,"BestScore":900}},)"
                      R"("ActiveSkin":"7","activeFace":"2","activeHat":"4","activeHands":"5"})");
    Store("Inventory",
          R"({"Data":{"Skin":{"7":{"Type":"Skin","UID":"7","Amount":1,"MaxAmount":0}},)"
          R"("Powerup":{"Freeze":{"Type":"Powerup","UID":"Freeze","Amount":4,"MaxAmount":0}}}})");
    Store("ab_test_group", R"("B")");
    Nemora::User& user = BootedUser();
    EXPECT_EQ(user.Data->Name, "Wormy");
    EXPECT_EQ(user.Data->ActiveSkin, "7");
    EXPECT_EQ(user.Data->activeFace, "2");
    EXPECT_EQ(user.Data->activeHat, "4");
    EXPECT_EQ(user.Data->activeHands, "5");
    EXPECT_EQ(user.GetStat("Games"), 3);
    EXPECT_EQ(user.GetStat("BestScore"), 900);
    EXPECT_EQ(user.Inv->GetUserItem("Powerup", "Freeze")->Amount, 4);
    // The saved inventory holds no SOFT, so a null here shows that the starting items were not
    // merged into it.
    EXPECT_EQ(user.Inv->GetUserItem("Resource", "SOFT"), nullptr) << "no starting inventory over a saved one";
    EXPECT_EQ(Stored("ab_test_group"), R"("B")");
}

TEST_F(UserTest, AnEquippedSkinThatIsNotOwnedFallsBackToOneUntilTheNextSavePoint)
{
    // No inventory is stored, so the user gets the starting one, which has skin 1 but not skin 7.
    // That is what makes the saved "7" an unowned skin.
    const std::string saved = R"({"Name":"W","StatsData":{"Data":{}},"ActiveSkin":"7","activeFace":"3",)"
                              R"("activeHat":null,"activeHands":null})";
    Store("UserData", saved);
    // MakeRoot and BeginPlay are called separately instead of BootedUser, whose boot also saves.
    // The stored text can then be checked between loading and the first save.
    Nemora::NGame* game = MakeRoot();
    game->User->BeginPlay();
    EXPECT_EQ(game->User->Data->ActiveSkin, "1");
    EXPECT_EQ(game->User->Data->activeFace, "3") << "the face is not repaired";
    EXPECT_EQ(Stored("UserData"), saved) << "loading does not save";
    Nemora::NGame::Save();
    EXPECT_NE(Stored("UserData")->find(R"("ActiveSkin":"1")"), std::string::npos);
}

TEST_F(UserTest, ASavedInventoryWithoutSkinsIsGivenSkinOneAndSaved)
{
    Store("Inventory",
          R"({"Data":{"Resource":{"SOFT":{"Type":"Resource","UID":"SOFT","Amount":9,"MaxAmount":0}}}})");
    Nemora::NGame* game = MakeRoot();
    game->User->BeginPlay();
    // Nothing in this test calls NGame::Save, so the skin found in the stored record below was
    // written by the grant itself.
    EXPECT_TRUE(game->User->Inv->HasItem(Item("Skin", "1", 1, 0)));
    EXPECT_NE(Stored("Inventory")->find(R"("Skin":{"1":)"), std::string::npos) << "the grant saved";
}

// A damaged save still gives the first-run defaults, but its text is kept aside first, so the
// boot's save does not destroy the only copy.
TEST_F(UserTest, AnUnreadableProfileOrInventoryIsKeptAsideBeforeTheDefaultsAreSaved)
{
    struct Case
    {
        const char* key;
        const char* entry; // the entry that held the damaged text
        bool bScrambled;   // stored scrambled (else as a legacy plain entry)
        const char* text;  // the stored record's JSON
    };
    // The four kinds of damage are a number where a name belongs, JSON cut off before its last
    // brace, a list where a map of items belongs, and text that is not JSON at all.
    const Case cases[] = {
        {"UserData", "UserData_cr", true, R"({"Name":12})"},
        {"UserData", "UserData_cr", true, R"({"Name":"x")"},
        {"Inventory", "Inventory_cr", true, R"({"Data":{"Skin":[1]}})"},
        {"Inventory", "Inventory", false, R"(not json)"},
    };
    for (const Case& c : cases)
    {
        // The wipe removes the install id too, so it is put back before a record is stored.
        // Destroying the root then makes each case boot from its own records, not from the
        // previous case's user.
        prefs().DeleteAll();
        prefs().SetString(FrameworkTest::TestIdKey, FrameworkTest::TestInstallId);
        Nemora::NGame::Destroy(true);
        if (c.bScrambled)
            Store(c.key, c.text);
        else
            prefs().SetString(c.key, c.text);
        // Read before the boot, which replaces the record with defaults. The log capture also has
        // to exist by then to see the error.
        const std::string raw = prefs().GetString(c.entry);
        Engine::LogCapture capture;
        Nemora::User& user = BootedUser();
        // The backup is named after the key, not the entry: text from either "Inventory_cr" or
        // "Inventory" ends up under "Inventory_unreadable".
        EXPECT_EQ(prefs().GetString(std::string(c.key) + "_unreadable"), raw) << c.text;
        EXPECT_TRUE(capture.Contains("[ERROR] Saved record '" + std::string(c.entry) +
                                     "' is unreadable: its text is kept under '" + c.key +
                                     "_unreadable' and defaults are used"))
            << c.text;
        EXPECT_EQ(user.Data->Name, "Player") << c.text;
        EXPECT_TRUE(user.Inv->HasItem(Item("Resource", "SOFT", 250, 0))) << c.text;
        EXPECT_TRUE(Stored(c.key)) << "the defaults are saved over the record: " << c.text;
    }
}

TEST_F(UserTest, TheBackupKeepsTheNewestUnreadableTextAndAReadableSaveLeavesItAlone)
{
    Store("UserData", R"({"Name":1})");
    const std::string first = prefs().GetString("UserData_cr");
    BootedUser();
    Nemora::NGame::Destroy(true);
    Store("UserData", R"({"Name":2})");
    const std::string second = prefs().GetString("UserData_cr");
    BootedUser();
    EXPECT_EQ(prefs().GetString("UserData_unreadable"), second);
    Nemora::NGame::Destroy(true);
    BootedUser(); // the defaults saved by the last boot read fine
    EXPECT_EQ(prefs().GetString("UserData_unreadable"), second);
    // Guards the checks above: if both damaged records were stored as the same text, they could
    // not tell the newest backup from the oldest.
    EXPECT_NE(first, second);
}

TEST_F(UserTest, TheTestGroupIsDrawnOnceAndOnlyWithTheRootManager)
{
    {
        // A user on a bare object, with no NGame in the world, still begins play but draws no
        // group.
        Engine::GameObject* go = world->CreateGameObject("Profile");
        go->AddComponent<Nemora::User>()->BeginPlay();
        EXPECT_FALSE(Stored("ab_test_group")) << "no root manager, no group";
    }
    world->GetRandom().ScriptInts({0});
    BootedUser();
    EXPECT_EQ(Stored("ab_test_group"), R"("A")") << "a draw of 0 is group A";
    Nemora::NGame::Destroy(true);
    // The scripted 1 makes a second draw visible: it would turn the stored "A" into "B".
    world->GetRandom().ScriptInts({1});     // a redraw would be group B
    Store("UserData", R"({"Name":false})"); // a damaged profile is replaced, the group stays
    BootedUser();
    EXPECT_EQ(Stored("ab_test_group"), R"("A")");
    // The scripted value may still be waiting, since no group was drawn, so it is dropped.
    world->GetRandom().ClearScript();
}

TEST_F(UserTest, AMatchEndUpdatesTheStatisticsInOrderAndSaves)
{
    Nemora::User& user = BootedUser();
    user.UpdateStat("BestScore", 600, true);
    user.UpdateStat("BestTime", 30, true);
    user.UpdateStat("TotalPlayTime", 100, true);
    // A score of 500 stays below the best of 600, a time of 40 beats 30, play time grows from 100
    // to 140, and the games count goes from 0 to 1.
    user.GameOver_UpdateStats(500, 40);
    EXPECT_EQ(user.GetStat("TotalPlayTime"), 140);
    EXPECT_EQ(user.GetStat("BestTime"), 40);
    EXPECT_EQ(user.GetStat("Games"), 1);
    EXPECT_EQ(user.GetStat("BestScore"), 600);
    // The test does not save, so finding the new totals here, Games included, shows that the match
    // end wrote the profile.
    EXPECT_EQ(
        Stored("UserData"),
        R"({"Name":"Player","StatsData":{"Data":{"Kills":0,"TotalPlayTime":140,"BestScore":600,"BestTime":40,)"
        R"("Games":1}},"ActiveSkin":"1","activeFace":null,"activeHat":null,"activeHands":null})");
    // The opposite mix: 700 beats 600, while a time of 10 leaves the best at 40.
    user.GameOver_UpdateStats(700, 10);
    EXPECT_EQ(user.GetStat("BestScore"), 700);
    EXPECT_EQ(user.GetStat("BestTime"), 40);
    EXPECT_EQ(user.GetStat("Games"), 2);
}

TEST_F(UserTest, RatingChangesFeedAnAttachedProgressAndAreHarmlessWithoutOne)
{
    Nemora::User& user = BootedUser();
    // No progress is attached yet, so this change must pass without an error.
    user.Inv->Add(Item("Resource", "RATING", 50, 0), true);
    EXPECT_EQ(log.ErrorCount(), 0u);

    auto config = std::make_shared<Corvant::ProgressConfigSO>();
    config->Key = "Rating";
    config->Levels = {{0, std::nullopt}, {100, std::nullopt}};
    auto progress = std::make_shared<Corvant::AProgress>();
    progress->Config = config;
    progress->Init(0);
    progress->ClaimedReward = 1;
    user.RatingProgress = progress;
    // Only changes made after attaching count: the progress reads 60, not the 110 that would
    // include the earlier 50.
    user.Inv->Add(Item("Resource", "RATING", 60, 0), true);
    EXPECT_EQ(progress->CurrentAmount, 60);
    EXPECT_EQ(progress->ClaimedReward, 1);
    user.Inv->Add(Item("Resource", "SOFT", 60, 0), true);
    EXPECT_EQ(progress->CurrentAmount, 60) << "only RATING counts";
    // 60 plus 50 is 110, which passes the last level's threshold of 100.
    user.Inv->Add(Item("Resource", "RATING", 50, 0), true);
    EXPECT_EQ(progress->CurrentLevel, 1);
    EXPECT_EQ(progress->ClaimedReward, -1) << "past the last level the claimed index starts over";
    // The record's name is the config's Key, "Rating", followed by "_Progress".
    EXPECT_TRUE(Stored("Rating_Progress")) << "an attached progress is saved with the profile";
}

} // namespace
