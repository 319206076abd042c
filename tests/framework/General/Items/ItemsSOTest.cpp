#include <gtest/gtest.h>

#include "framework/General/Items/ItemsSO.h"
#include "tests/engine/EngineTestUtil.h"

using Corvant::ItemsSO;
using Corvant::ItemWithPrice;

TEST(ItemsSOTest, FirstEntryOfAnIdentifierWinsAndTheTypeIsOverridden)
{
    ItemsSO so;
    // Two entries share "5"; their amounts 1 and 2 tell which one the lookup kept.
    so.WithCost = {ItemWithPrice("Skin", "5", 1), ItemWithPrice("Skin", "5", 2),
                   ItemWithPrice("Face", "6", 3)};
    so.OverrideItemsType = "Hat";
    so.OnEnable();
    ASSERT_NE(so.Get("5"), nullptr);
    EXPECT_EQ(so.Get("5")->Data.Amount, 1);
    EXPECT_EQ(so.Get("6")->Data.Type, "Hat");
    EXPECT_EQ(so.Get("7"), nullptr);
    EXPECT_EQ(so.Get(""), nullptr);
}

TEST(ItemsSOTest, EmptyListIsLogged)
{
    Engine::LogCapture log;
    ItemsSO so;
    so.OnEnable();
    EXPECT_TRUE(log.Contains("Empty item list!"));
    EXPECT_EQ(so.Get("1"), nullptr);
}
