/*
 * Drives a loot-box controller on a manual clock and checks the slots, the log and the saved row's
 * JSON. Start() replaces the controller by a new one that merges the saved row, so a second call
 * stands for a restart of the game. At() moves the clock and Tick() then lets the tick coroutine
 * see the new time, which is why they come in that order. The coroutine is off after Start(), so a
 * test that relies on timers has to switch it on first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/Utils/ExtensionMethods.h"
#include "tests/framework/General/LootBoxes/LootBoxFixture.h"

namespace
{
using Corvant::FLootBox;
using Corvant::FLootBoxStore;
using EState = Corvant::FLootBox::EState;
using FrameworkTest::LootBoxTest;

// Compared as whole text, so the field order and number format count too. State 4 is the ready
// state, with Amount equal to MaxAmount. The time label is the 10:00:00 clock less the box's 3600
// s, which gives 09:00:00.
constexpr const char* FirstRow =
    R"({"Slots":[{"UID":"SUPPLY_SHOP","OpenConditions":{"Type":"LootBox","UID":"SUPPLY_SHOP","Amount":3600,)"
    R"("MaxAmount":3600},"GACHAuid":"Shop","State":4,"TimeLabel":"2026-01-01T09:00:00Z","RewardAmount":1},)"
    R"(null,null],"SimultaneousOpeningBoxesCount":1})";

// The template names "CommonBox" for slot 2, yet a first start leaves that slot empty. The box
// arrives there when a later start merges the saved row.
TEST_F(LootBoxTest, AFirstStartBuildsTheRowWithTheSupplyBoxReadyAndSavesItInItsShape)
{
    Start();
    EXPECT_TRUE(log.Contains("Init new Loot boxes store for player!"));
    // An ASSERT, because the lines below index slots 1 and 2.
    ASSERT_EQ(Boxes().PlayerBoxes->Slots.size(), 3u);
    EXPECT_EQ(Slot(0).State, EState::READY_TO_OPEN);
    EXPECT_FALSE(Boxes().PlayerBoxes->Slots[1]);
    EXPECT_FALSE(Boxes().PlayerBoxes->Slots[2]) << "an ordinary template slot starts empty";
    EXPECT_EQ(SavedRow(), FirstRow);
}

// Merging treats the two kinds of slot differently: the supply box comes from the saved row, while
// an ordinary slot is filled again from the template and the catalogue.
TEST_F(LootBoxTest, ALaterStartResetsOrdinarySlotsAndKeepsTheSupplyBox)
{
    Start();
    // The hour tells a kept box from a rebuilt one: a supply box built at 11:00 would carry the
    // label 10:00:00, not the 09:00:00 expected below.
    At(11, 0, 0);
    Start();
    // The log covers both starts, so the one line allowed here is that of the first.
    EXPECT_FALSE(log.Count("Init new Loot boxes store for player!") > 1);
    EXPECT_EQ(Slot(0).State, EState::READY_TO_OPEN) << "the ready supply box stays ready";
    EXPECT_EQ(Slot(0).TimeLabel.ToIsoText(), "2026-01-01T09:00:00Z");
    ASSERT_TRUE(Boxes().PlayerBoxes->Slots[2]);
    EXPECT_EQ(Slot(2).UID, "CommonBox");
    EXPECT_EQ(Slot(2).State, EState::NONE) << "a fresh catalogue copy";
    EXPECT_EQ(Slot(2).RewardAmount, 2);
    // A time that was never set is written without the trailing Z that set times carry.
    EXPECT_EQ(Corvant::RecordJson<FLootBox>::Write(Slot(2)).dump(),
              R"({"UID":"CommonBox","OpenConditions":{"Type":"LootBox","UID":"CommonBox","Amount":0,"MaxAmount":3600},)"
              R"("GACHAuid":"Common","State":0,"TimeLabel":"0001-01-01T00:00:00","RewardAmount":2})");
    EXPECT_NE(SavedRow().find(R"("TimeLabel":"0001-01-01T00:00:00")"), std::string::npos)
        << "the zero date-time as written";
}

// Two saved slots against the template's three: the row is rebuilt rather than padded, so the
// result equals that of a first start and the "RareBox" is gone.
TEST_F(LootBoxTest, ASavedRowOfAnotherSlotCountIsDiscarded)
{
    FLootBoxStore saved;
    saved.Slots = {FrameworkTest::CatalogueBox("RareBox", 7200, "Common", 1), std::nullopt};
    StoreRow(saved);
    Start();
    EXPECT_TRUE(log.Contains("Init new Loot boxes store for player!"));
    EXPECT_EQ(SavedRow(), FirstRow);
}

TEST_F(LootBoxTest, ASavedSupplyBoxTakesTheCatalogueTimerAndKeepsItsElapsedTime)
{
    FLootBoxStore saved;
    // Timer, roller box and reward count all differ from the catalogue's 3600, "Shop" and 1, so
    // each check below shows which side won.
    FLootBox supply = FrameworkTest::CatalogueBox("SUPPLY_SHOP", 60, "Old", 9);
    supply.OpenConditions->Amount = 50;
    supply.State = EState::OPENING;
    // 50 s before the 10:00:00 clock, in agreement with the Amount of 50 set above.
    supply.TimeLabel = Corvant::DateTime::FromCivil(2026, 1, 1, 9, 59, 10);
    FLootBox stray = FrameworkTest::CatalogueBox("SUPPLY_1", 10, "Shop", 1); // in a slot the template leaves empty
    saved.Slots = {supply, stray, std::nullopt};
    StoreRow(saved);
    Start();
    EXPECT_EQ(Slot(0).OpenConditions->MaxAmount, 3600);
    EXPECT_EQ(Slot(0).OpenConditions->Amount, 50);
    EXPECT_EQ(Slot(0).RewardAmount, 1);
    EXPECT_EQ(Slot(0).GACHAuid, "Old") << "identifier, roller box, state and time label stay as saved";
    EXPECT_EQ(Slot(0).State, EState::OPENING);
    EXPECT_FALSE(Boxes().PlayerBoxes->Slots[1]) << "a saved supply box where the template has none is removed";
}

// A box of 3600 s started at 10:00:00 is half way at 10:30 and ready from 10:59:59.5 on (3599.5
// rounds to the even 3600), also when the game was closed in between.
TEST_F(LootBoxTest, AnOpeningBoxAdvancesOnTheWallClockAcrossARestartAndIsReadyAtItsLength)
{
    Start();
    // Slot 0 holds the supply box, so the first free index is 1.
    ASSERT_EQ(Boxes().AddBox("CommonBox"), 1);
    EXPECT_EQ(Slot(1).State, EState::NEW);
    // The first action only acknowledges a new box; a second one is needed to start its timer.
    Boxes().BoxAction(1, 0);
    EXPECT_EQ(Slot(1).State, EState::IDLE);
    Boxes().BoxAction(1, 0);
    EXPECT_EQ(Slot(1).State, EState::OPENING);
    EXPECT_EQ(Slot(1).TimeLabel.ToIsoText(), "2026-01-01T10:00:00Z");
    Boxes().ToggleTickCoroutine(true);
    At(10, 30, 0);
    Tick(64);
    EXPECT_EQ(Slot(1).OpenConditions->Amount, 1800);

    Start(); // the game closed and opened again
    // The switch belongs to the controller, so the one made by the restart needs it turned on
    // again.
    Boxes().ToggleTickCoroutine(true);
    // 3599.4 s have passed, which rounds down to 3599, one short of the length.
    At(10, 59, 59.4);
    Tick(64);
    EXPECT_EQ(Slot(1).State, EState::OPENING);
    EXPECT_EQ(Slot(1).OpenConditions->Amount, 3599);
    At(10, 59, 59.5);
    Tick(64);
    EXPECT_EQ(Slot(1).State, EState::READY_TO_OPEN);
    EXPECT_EQ(Slot(1).OpenConditions->Amount, 3600);
    // The label still holds the moment the timer started, not the moment the box became ready.
    EXPECT_NE(SavedRow().find(R"("State":4,"TimeLabel":"2026-01-01T10:00:00Z")"), std::string::npos)
        << "turning ready is saved";
}

// Elapsed time is the clock less the time label and is not held at zero: 09:00 less 10:00 gives
// -3600.
TEST_F(LootBoxTest, AClockSetBackCountsBackwardsAndDoesNotOpenTheBox)
{
    Start();
    Boxes().AddBox("CommonBox");
    Boxes().BoxAction(1, 0);
    Boxes().StartOpen(1);
    Boxes().ToggleTickCoroutine(true);
    At(9, 0, 0);
    Tick(64);
    EXPECT_EQ(Slot(1).OpenConditions->Amount, -3600);
    EXPECT_EQ(Slot(1).State, EState::OPENING);
}

// Elapsed time follows from the time label, so a speed-up has to move the label: 10:00:00 less 600
// s gives 09:50:00, and Amount becomes 600. A zero label has no start to move.
TEST_F(LootBoxTest, SpeedingUpMovesTheStartBackAndLeavesATimerNeverStartedAlone)
{
    Start();
    Boxes().AddBox("RareBox");
    Boxes().BoxAction(1, 0);
    Boxes().SpeedUp(1, 600);
    EXPECT_TRUE(Slot(1).TimeLabel.IsZero()) << "never started";
    Boxes().StartOpen(1);
    Boxes().SpeedUp(1, 600);
    EXPECT_EQ(Slot(1).TimeLabel.ToIsoText(), "2026-01-01T09:50:00Z");
    EXPECT_EQ(Slot(1).OpenConditions->Amount, 600);
    // On an opening box the second argument is the seconds to skip: 600 + 7000 = 7600, past the
    // 7200 of "RareBox".
    Boxes().BoxAction(1, 7000);
    EXPECT_EQ(Slot(1).State, EState::READY_TO_OPEN);
    Boxes().SpeedUp(1, 10);
    EXPECT_EQ(Slot(1).State, EState::READY_TO_OPEN) << "a ready box stays ready";
}

TEST_F(LootBoxTest, OneOrdinaryBoxOpensAtATimeWhileSupplyBoxesNeverCount)
{
    Start();
    Boxes().AddBox("CommonBox");
    // Written straight into the row, because AddBox would hand it over as a new box and the test
    // wants an idle one.
    Boxes().PlayerBoxes->Slots[2] = config->LootBoxes[3]; // a second ordinary box
    Slot(2).State = EState::IDLE;
    // StartOpen takes the box directly from its new state, without the acknowledging action.
    Boxes().StartOpen(1);
    EXPECT_EQ(Boxes().OpeningBoxAmount(true), 1);
    Boxes().StartOpen(2);
    EXPECT_TRUE(log.Contains("Simultaneous opening boxes limit reached!"));
    EXPECT_EQ(Slot(2).State, EState::IDLE);
    // Slot 1 has already used up the limit of one, so this start shows that the limit is not
    // applied to supply boxes.
    Boxes().StartOpen(0);
    EXPECT_EQ(Slot(0).State, EState::OPENING) << "a supply box starts regardless";
    // True leaves supply boxes out of the count and false includes them, hence 1 and 2 for the
    // same row.
    EXPECT_EQ(Boxes().OpeningBoxAmount(true), 1);
    EXPECT_EQ(Boxes().OpeningBoxAmount(false), 2);
    EXPECT_TRUE(Boxes().OpeningLimitReached());
}

TEST_F(LootBoxTest, OpeningRollsTheRewardsThenEmptiesOrRestartsTheSlot)
{
    Start();
    std::vector<std::string> rewards;
    // Records each opening as "UID xboxes: rewards first-item", or "none" when no list comes with
    // the event.
    Boxes().EventOnLootBoxOpenReward.Add(
        [&](const FLootBox& box, int amount, const std::optional<std::vector<Corvant::Item>>& list)
        {
            rewards.push_back(*box.UID + " x" + std::to_string(amount) + ": " +
                              (list ? std::to_string(list->size()) + " " + list->front().ToString() : "none"));
        });
    Boxes().AddBox("CommonBox");
    Boxes().OpenSlot(1); // whatever its state
    EXPECT_FALSE(Boxes().PlayerBoxes->Slots[1]);
    At(10, 20, 0);
    // A supply box is not removed when opened: its timer starts again from the current clock,
    // 10:20:00, with Amount back at 0.
    Boxes().OpenSlot(0);
    EXPECT_EQ(Slot(0).State, EState::OPENING);
    EXPECT_EQ(Slot(0).OpenConditions->Amount, 0);
    EXPECT_EQ(Slot(0).TimeLabel.ToIsoText(), "2026-01-01T10:20:00Z");
    Boxes().OpenSlot(0); // an opening supply box opens all the same
    EXPECT_EQ(Slot(0).State, EState::OPENING);
    Boxes().OpenSlot(1); // an empty slot opens nothing
    // Each roller box holds a single entry, so the rolls are predictable. "x1" is the number of
    // boxes opened, while the 2 for "CommonBox" is its RewardAmount.
    EXPECT_EQ(rewards, (std::vector<std::string>{"CommonBox x1: 2 Item: Powerup/SpeedUp [1/0]",
                                                 "SUPPLY_SHOP x1: 1 Item: Resource/SOFT [10/0]",
                                                 "SUPPLY_SHOP x1: 1 Item: Resource/SOFT [10/0]"}));
    // A copy whose roller box does not exist. The event still fires, without a list, so a listener
    // has to cope with that.
    FLootBox unknown = config->LootBoxes[0];
    unknown.GACHAuid = "Nowhere";
    Boxes().OpenBox(&unknown, 1);
    EXPECT_EQ(rewards.back(), "SUPPLY_SHOP x1: none");
}

// The two free-slot queries differ on purpose here: FreeSlotsAmount counts absent slots, while
// FreeSlotIndex also accepts a slot whose box has no identifier.
TEST_F(LootBoxTest, SlotQueriesAndTheirFailures)
{
    Start();
    FLootBox nameless;
    nameless.UID = "";
    Boxes().PlayerBoxes->Slots[2] = nameless;
    EXPECT_EQ(Boxes().FreeSlotsAmount(), 1) << "a box without identifier is not an absent slot";
    EXPECT_EQ(Boxes().FreeSlotIndex(), 1);
    Boxes().PlayerBoxes->Slots[1] = config->LootBoxes[2];
    EXPECT_EQ(Boxes().FreeSlotIndex(), 2) << "but it is an empty one";
    EXPECT_EQ(Boxes().AddBox("commonbox"), 2) << "catalogue identifiers ignore case";
    // The row is full from here on, and -1 stands for a box that was not placed.
    EXPECT_EQ(Boxes().AddBox("CommonBox"), -1);
    EXPECT_TRUE(log.Contains("There is no free slot!"));
    // The row is still full, yet the unknown identifier is what gets logged.
    EXPECT_EQ(Boxes().AddBox("Golden"), -1);
    EXPECT_TRUE(log.Contains("Unable to find loot box by UID: Golden"));
    // Index 3 is one past the last slot. Both bad indexes give null and a log line instead of
    // reading outside the row.
    EXPECT_EQ(Boxes().GetMyBox(3), nullptr);
    EXPECT_EQ(Boxes().GetMyBox(-1), nullptr);
    EXPECT_EQ(log.Count("GetMyBox -> Bad Parameters!"), 2u);
    Boxes().StartOpen(7);
    EXPECT_TRUE(log.Contains("Unablet o fidn box in slot! 7"));
    Boxes().RemoveBoxFromSlot(2);
    // Slot 2 is now truly absent, unlike the nameless box it held before, so it counts as free.
    EXPECT_EQ(Boxes().FreeSlotsAmount(), 1);
}

TEST_F(LootBoxTest, EveryChangeIsAnnouncedAndSaved)
{
    Start();
    int updates = 0, inits = 0;
    // Subscribed after Start(), so the updates counted are those of the four calls below: add,
    // acknowledge, start and remove.
    Boxes().EventOnUpdate.Add([&](FLootBoxStore&) { ++updates; });
    Boxes().AddBox("CommonBox");
    const std::string afterAdd = SavedRow();
    EXPECT_NE(afterAdd.find(R"("UID":"CommonBox")"), std::string::npos);
    Boxes().BoxAction(1, 0);
    Boxes().BoxAction(1, 0);
    Boxes().RemoveBoxFromSlot(1);
    EXPECT_EQ(updates, 4);
    // With the added box gone and the supply box untouched, the row is again the text of a first
    // start.
    EXPECT_EQ(SavedRow(), FirstRow);

    Engine::GameObject* go = world->CreateGameObject("Second");
    // Set up by hand rather than by Start(), to leave the reward roller out and to subscribe
    // before BeginPlay() announces the row.
    auto* second = go->AddComponent<Corvant::LootBoxController>();
    second->Data = config;
    second->EventOnInitDone.Add([&](FLootBoxStore& row) { inits += static_cast<int>(row.Slots.size()); });
    second->BeginPlay();
    // The listener adds up slot counts, so 3 means one announcement of a three-slot row.
    EXPECT_EQ(inits, 3);
    EXPECT_TRUE(log.Contains("[ERROR] LootBoxController has no reward roller: opened boxes roll nothing"));
}

TEST_F(LootBoxTest, TheTickIsSwitchedOnAndOffOnceAndStartsAgainAfterItsObjectWasInactive)
{
    Start();
    Boxes().ToggleTickCoroutine(false);
    EXPECT_TRUE(log.Contains("Unable to stop coroutine: Tick Coroutine is not running!"));
    Boxes().ToggleTickCoroutine(true);
    Boxes().ToggleTickCoroutine(true);
    // The second switch-on is refused with a log line.
    EXPECT_EQ(log.Count("Tick Coroutine is already running!"), 1u);
    Boxes().ToggleTickCoroutine(false);
    Boxes().ToggleTickCoroutine(true);
    // Still one line: the stop took effect, so this switch-on was not refused.
    EXPECT_EQ(log.Count("Tick Coroutine is already running!"), 1u);

    // The tick ends with its object's activity; the switch then starts a new one.
    Boxes().gameObject().SetActive(false);
    Tick(70);
    Boxes().gameObject().SetActive(true);
    Boxes().ToggleTickCoroutine(true);
    // A stale "running" mark would have added a second line here and left the box below without a
    // tick.
    EXPECT_EQ(log.Count("Tick Coroutine is already running!"), 1u);
    Boxes().AddBox("CommonBox");
    Boxes().BoxAction(1, 0);
    Boxes().StartOpen(1);
    At(11, 0, 0);
    Tick(70);
    EXPECT_EQ(Slot(1).State, EState::READY_TO_OPEN) << "the new tick advances the box";
}

// Each way of acting on the box is tried in turn: start, speed-up, tick, slot action and direct
// opening. None may change it or read the timer it lacks.
TEST_F(LootBoxTest, ABoxWithoutATimerIsLoggedAndNeverActedOn)
{
    Start();
    FLootBox broken = config->LootBoxes[2];
    broken.OpenConditions.reset();
    broken.State = EState::IDLE;
    Boxes().PlayerBoxes->Slots[1] = broken;
    std::vector<std::string> rewards;
    Boxes().EventOnLootBoxOpenReward.Add([&](const FLootBox& b, int, const auto&) { rewards.push_back(*b.UID); });
    Boxes().StartOpen(1);
    EXPECT_EQ(Slot(1).State, EState::IDLE);
    Slot(1).State = EState::OPENING;
    // A real start time, so that the speed-up is refused for the missing timer and not for a zero
    // label.
    Slot(1).TimeLabel = Corvant::DateTime::FromCivil(2026, 1, 1, 9, 0, 0);
    Boxes().SpeedUp(1, 100);
    EXPECT_EQ(Slot(1).TimeLabel.ToIsoText(), "2026-01-01T09:00:00Z");
    Boxes().ToggleTickCoroutine(true);
    Tick(2);
    EXPECT_EQ(Slot(1).State, EState::OPENING);
    Slot(1).State = EState::READY_TO_OPEN;
    Boxes().BoxAction(1, 0);
    Boxes().OpenSlot(1);
    EXPECT_TRUE(rewards.empty());
    ASSERT_TRUE(Boxes().PlayerBoxes->Slots[1]) << "not opened, so not removed";
    // One line for each of the five attempts; "at least", because the tick may come round more
    // than once.
    EXPECT_GE(log.Count("[ERROR] Loot box 'CommonBox' has no OpenConditions: it cannot be opened"), 5u);
}

// From the zero date in year 1 to 2026 is about 63.9 billion seconds, far more than an int holds,
// so the elapsed time has to be limited before it is narrowed.
TEST_F(LootBoxTest, AnOpeningBoxWhoseTimerNeverStartedSaturatesInsteadOfOverflowing)
{
    Start();
    FLootBox box = config->LootBoxes[2];
    box.State = EState::OPENING; // as a damaged save may hold it, with the zero time label
    Boxes().PlayerBoxes->Slots[1] = box;
    Boxes().ToggleTickCoroutine(true);
    // No Tick() comes before this check: switching the coroutine on already runs its first pass.
    EXPECT_EQ(Slot(1).OpenConditions->Amount, std::numeric_limits<int>::max());
    EXPECT_EQ(Slot(1).State, EState::READY_TO_OPEN);
}

// Controllers share one catalogue, so a change written through a slot would leak into later boxes.
// The text taken before any controller exists must match the one taken afterwards.
TEST_F(LootBoxTest, TheCatalogueIsOnlyEverCopied)
{
    // Checked while compiling: returning a mutable pointer would break the build here.
    static_assert(std::is_same_v<decltype(config->GetBox("")), const FLootBox*>,
                  "the catalogue hands out read-only views");
    const std::string before = Corvant::RecordJson<FLootBox>::Write(*config->GetBox("CommonBox")).dump();
    Start();
    Boxes().AddBox("CommonBox");
    Boxes().BoxAction(1, 0);
    Boxes().StartOpen(1);
    Boxes().SpeedUp(1, 5000);
    EXPECT_EQ(Corvant::RecordJson<FLootBox>::Write(*config->GetBox("CommonBox")).dump(), before);
    EXPECT_EQ(config->GetBox(""), nullptr);
}

TEST_F(LootBoxTest, ATemplateSlotNamingAMissingBoxKeepsTheRowAsLongAsTheTemplate)
{
    // Neither name is in the catalogue. A slot that cannot be filled stays in the row as an empty
    // one, because a shorter row would be discarded at the next start for its slot count.
    config->StoreSettings.Slots = {FrameworkTest::TemplateSlot("SUPPLY_GONE"), std::nullopt,
                                   FrameworkTest::TemplateSlot("GoneBox")};
    Start();
    EXPECT_TRUE(log.Contains("Unable to find loot box by UID: SUPPLY_GONE"));
    EXPECT_EQ(Boxes().PlayerBoxes->Slots.size(), 3u);
    Start();
    // The first start looks up the supply slot alone; "GoneBox" is looked up when the second start
    // resets the ordinary slots.
    EXPECT_EQ(log.Count("Init new Loot boxes store for player!"), 1u) << "the saved row is kept";
    EXPECT_TRUE(log.Contains("Unable to find loot box by UID: GoneBox"));
    EXPECT_FALSE(Boxes().PlayerBoxes->Slots[2]);
}

TEST_F(LootBoxTest, TheSlotActionFollowsTheBoxState)
{
    Start();
    struct Case
    {
        EState from;
        EState to;
    };
    // An idle box passed 3600 s ends up opening, not ready: the action that starts a timer does
    // not also skip time.
    const Case cases[] = {{EState::NEW, EState::IDLE},
                          {EState::IDLE, EState::OPENING},
                          {EState::NONE, EState::NONE},
                          {EState::OPENING, EState::READY_TO_OPEN}};
    for (const Case& c : cases)
    {
        FLootBox box = config->LootBoxes[2];
        box.State = c.from;
        // 60 s before the clock, so the opening case reaches 60 + 3600 = 3660 s, past its 3600.
        box.TimeLabel = Corvant::DateTime::FromCivil(2026, 1, 1, 9, 59, 0);
        // Replacing the box also removes the one opened by the case before, which would otherwise
        // count towards the opening limit.
        Boxes().PlayerBoxes->Slots[1] = box;
        Boxes().BoxAction(1, 3600);
        EXPECT_EQ(Slot(1).State, c.to) << Corvant::ToString(c.from);
    }
    Slot(1).State = EState::READY_TO_OPEN;
    Boxes().BoxAction(1, 0);
    EXPECT_FALSE(Boxes().PlayerBoxes->Slots[1]) << "a ready ordinary box is opened";
    Boxes().BoxAction(1, 0); // an empty slot: nothing
    EXPECT_TRUE(Corvant::ExtensionMethods::IsEmpty(Boxes().GetMyBox(1)));
}

} // namespace
