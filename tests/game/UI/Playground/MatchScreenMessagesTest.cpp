/*
 * Drives the toasts and the flying reward icons of a running match and reads the results from
 * outside: toasts as children of the match screen, icons as pool objects in use. A reward flight
 * takes a group from one pool and its icons from another, and the tests follow both. Each test
 * calls Start first, because the screen and its boost bar are reached through the running game.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/UI/Label.h"
#include "framework/General/Items/Item.h"
#include "framework/General/Locale/Locale.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "framework/UI/Panels/UIPopupMessage.h"
#include "framework/UI/UIResVFX/UIResVFXBunch.h"
#include "game/UI/Playground/Boosts/UIBoostView.h"
#include "game/UI/Playground/Boosts/UIUserBoosts.h"
#include "tests/game/UI/Playground/HudFixture.h"

using namespace NemoraTest;

namespace
{

// Looks at the screen's direct children only, in child order, and does not ask whether a toast is
// active.
std::vector<Corvant::UIPopupMessage*> Toasts(Nemora::UIPlayground& Screen)
{
    std::vector<Corvant::UIPopupMessage*> out;
    for (Engine::Transform* child : Screen.transform().Children())
        if (auto* toast = child->gameObject().GetComponent<Corvant::UIPopupMessage>())
            out.push_back(toast);
    return out;
}

// The objects a pool has handed out and not yet taken back.
int InUse(const char* Tag)
{
    // An unknown tag counts as zero, so a result of 0 alone does not tell an absent pool from an
    // idle one. Empty slots are passed over.
    const Corvant::TheObjectPool::GOPool* pool = Corvant::TheObjectPool::I()->FindPool(Tag);
    int n = 0;
    if (pool != nullptr)
        for (const auto& slot : pool->ObjectsInUse)
            n += slot ? 1 : 0;
    return n;
}

// The first boost of the bar's stock (empty when the stock is).
std::string FirstBoostInBar(Nemora::UIPlayground& Screen)
{
    // An item without a UID gives the empty string as well, so callers check the result before
    // building on it.
    const std::vector<Corvant::Item> stock = Screen.UserBoosts->GetPowerUps();
    return stock.empty() ? std::string() : stock.front().UID.value_or("");
}

} // namespace

TEST_F(HudTest, ToastsShowTheirTextOnTheScreenAndAtMostThreeAreKept)
{
    Start();
    Screen().ShowPopupMessage("SID_NO_ADS");
    Tick(2);
    std::vector<Corvant::UIPopupMessage*> toasts = Toasts(Screen());
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_TRUE(toasts[0]->gameObject().ActiveInHierarchy());
    // The message is passed as a key, and the label must show what the locale returns for that
    // key.
    EXPECT_EQ(toasts[0]->Description->Text(), Corvant::Locale::GetText("SID_NO_ADS"));
    // With the first one this makes six messages: three toasts are created, and the last three
    // messages must reuse them.
    for (int i = 0; i < 5; ++i)
    {
        Screen().ShowPopupMessage("SID_NO_ADS");
        Tick(2);
    }
    EXPECT_EQ(Toasts(Screen()).size(), 3u) << "later messages reuse the oldest toast";
}

TEST_F(HudTest, AGoalRewardFliesToItsBoostSlotAndNothingFliesWithoutOne)
{
    Start();
    const std::string uid = FirstBoostInBar(Screen());
    // The first case below needs a slot to fly to, so its existence is asserted before anything is
    // counted.
    ASSERT_NE(Screen().UserBoosts->GetPowerUpPosTransform(uid), nullptr);
    struct Case
    {
        std::optional<Corvant::Item> item;
        int groups;
    };
    const Case cases[] = {{Corvant::Item("Powerup", uid, 2), 1},
                          {Corvant::Item("Powerup", "NoSuchBoost", 2), 0},
                          {std::nullopt, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.item ? c.item->UID.value_or("") : "no item");
        // Counted as a difference, because no tick runs between the cases and the first group is
        // still out during the later ones.
        const int before = InUse("UIResVFXBunch");
        Screen().ShowResVFXForPowerup(c.item);
        EXPECT_EQ(InUse("UIResVFXBunch") - before, c.groups);
    }
    const Corvant::TheObjectPool::GOPool* groups = Corvant::TheObjectPool::I()->FindPool("UIResVFXBunch");
    for (const auto& slot : groups->ObjectsInUse)
        if (slot)
        {
            EXPECT_EQ(slot->transform().Parent(), &Screen().transform()) << "flies on the match screen";
        }
    // Only the first case starts a flight, so the 2 is the amount of its item.
    EXPECT_EQ(InUse("UIResVFX"), 2) << "one icon per unit";
    TickSeconds(5.0f);
    EXPECT_EQ(InUse("UIResVFXBunch"), 0) << "the group goes back once its icons land";
}

TEST_F(HudTest, AGroupObjectWithoutItsBurstGoesStraightBackToItsPool)
{
    Start();
    const std::string uid = FirstBoostInBar(Screen());
    ASSERT_FALSE(uid.empty());
    Corvant::TheObjectPool::GOPool* groups = Corvant::TheObjectPool::I()->FindPool("UIResVFXBunch");
    ASSERT_NE(groups, nullptr);
    // With no object waiting, the loop below would strip nothing and the case under test would not
    // arise.
    ASSERT_FALSE(groups->AvailableObjects.empty());
    // A misbuilt group template: the pooled objects carry no burst.
    for (const auto& queued : groups->AvailableObjects)
        if (Corvant::PoolObject* marker = queued.Get())
            world->DestroyImmediate(marker->gameObject().GetComponent<Corvant::UIResVFXBunch>());
    // Taken after the stripping and before the call, so an equal size afterwards shows that the
    // object handed out has come back.
    const std::size_t queued = groups->AvailableObjects.size();
    const std::size_t errors = log.ErrorCount();

    Screen().ShowResVFXForPowerup(Corvant::Item("Powerup", uid, 2));
    EXPECT_EQ(InUse("UIResVFXBunch"), 0) << "taken back at once";
    EXPECT_EQ(groups->AvailableObjects.size(), queued);
    // A returned object joins the end of the queue, so back() is the one that was just handed out.
    EXPECT_EQ(groups->AvailableObjects.back()->transform().Parent(), &groups->PoolTransformn->transform())
        << "under its pool's container again";
    EXPECT_EQ(InUse("UIResVFX"), 0) << "no icon flies";
    EXPECT_EQ(log.ErrorCount(), errors + 1);
}
