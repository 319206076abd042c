/*
 * Tests a two-level store that maps a type and an identifier to an item with an amount. The
 * fixture records each change event, so a test can compare the stored state with what subscribers
 * were told. Adds and removals saturate at the 32-bit limits and report the change really applied.
 * A removal that cannot be met in full changes nothing and returns the shortfall. The last tests
 * cover handlers that modify the store, the saved JSON form, and copying.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "framework/General/Items/ItemStore.h"
#include "framework/General/Persistence/RecordJson.h"

using Corvant::Item;
using Corvant::ItemStore;

namespace
{
// Holds a copy of the item as it was during the event, because the stored one may change or vanish
// later. The address is kept for identity checks.
struct Change
{
    Item item;
    const Item* address;
    int delta;
    bool instant;
};

class ItemStoreTest : public testing::Test
{
  protected:
    ItemStoreTest()
    {
        store.EventOnItemChanged.Add(
            [this](Item& current, int delta, bool instant) {
                changes.push_back(Change{current, &current, delta, instant});
            });
    }
    ItemStore store;
    std::vector<Change> changes;
};
} // namespace

TEST_F(ItemStoreTest, FirstAddCreatesBothMapsAndStoresACopy)
{
    // The arguments are type, identifier, amount and maximum, in that order.
    Item given("Resource", "SOFT", 250, 0);
    EXPECT_FALSE(store.Data);
    EXPECT_TRUE(store.Add(given, true));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].item, given);
    EXPECT_NE(changes[0].address, &given);
    EXPECT_EQ(changes[0].address, store.Get("Resource", "SOFT")); // the stored object itself
    EXPECT_EQ(changes[0].delta, 250);
    EXPECT_TRUE(changes[0].instant);

    given.Amount = 1;
    EXPECT_EQ(store.Get("Resource", "SOFT")->Amount, 250);
}

TEST_F(ItemStoreTest, AddingToAStoredItemKeepsItsMaximum)
{
    store.Add(Item("Resource", "SOFT", 250, 0));
    // The maximum of 99 belongs to the incoming item and is ignored: the stored item keeps 0, and
    // an amount of 260 is accepted with it. The next two adds give 260 - 60 + 0 = 200.
    store.Add(Item("Resource", "SOFT", 10, 99));
    EXPECT_EQ(*store.Get("Resource", "SOFT"), Item("Resource", "SOFT", 260, 0));
    store.Add(Item("Resource", "SOFT", -60, 0)); // no sign check
    store.Add(Item("Resource", "SOFT", 0, 0));   // still raises the event
    EXPECT_EQ(store.Get("Resource", "SOFT")->Amount, 200);
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[2].delta, -60);
    EXPECT_EQ(changes[3].delta, 0);
}

TEST_F(ItemStoreTest, AddsSaturateAndReportTheChangeApplied)
{
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    store.Add(Item("Resource", "SOFT", max - 5, 0));
    store.Add(Item("Resource", "SOFT", 100, 0));
    EXPECT_EQ(store.Get("Resource", "SOFT")->Amount, max);
    // Of the 100 added, only 5 fit below the limit, so the event reports 5. At the lower limit
    // nothing fits, and the event still comes, with a delta of 0.
    EXPECT_EQ(changes.back().delta, 5);
    store.Add(Item("Resource", "RATING", std::numeric_limits<std::int32_t>::min(), 0));
    store.Add(Item("Resource", "RATING", -1, 0));
    EXPECT_EQ(store.Get("Resource", "RATING")->Amount, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(changes.back().delta, 0);
}

TEST_F(ItemStoreTest, AbsentTypeOrIdentifierIsRefusedWithoutAnEvent)
{
    EXPECT_FALSE(store.Add(Item(std::nullopt, "SOFT", 1, 0)));
    EXPECT_FALSE(store.Add(Item("Resource", std::nullopt, 1, 0)));
    EXPECT_FALSE(store.Add(Item()));
    EXPECT_FALSE(store.Data);
    Item remained;
    EXPECT_FALSE(store.Remove(Item(std::nullopt, "SOFT", 1, 0), remained));
    // The failed removal hands back the request itself, with its type still absent.
    EXPECT_EQ(remained, Item(std::nullopt, "SOFT", 1, 0));
    EXPECT_FALSE(store.Has(Item(std::nullopt, "SOFT", 0, 0)));
    EXPECT_EQ(store.Get(Item("Resource", std::nullopt, 0, 0)), nullptr);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ItemStoreTest, RemovingMoreThanStoredFailsWithTheShortfall)
{
    store.Add(Item("Resource", "SOFT", 250, 0));
    changes.clear();
    Item remained;
    EXPECT_FALSE(store.Remove("Resource", "SOFT", 300, remained));
    // The shortfall is 300 - 250 = 50. The 250 in stock are not taken, and no event is raised.
    EXPECT_EQ(remained, Item("Resource", "SOFT", 50, 0));
    EXPECT_EQ(store.Get("Resource", "SOFT")->Amount, 250);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ItemStoreTest, RemovingEverythingWithRemoveIfZeroDropsTheItemAfterTheEvent)
{
    store.Add(Item("Resource", "SOFT", 250, 0));
    changes.clear();
    bool storedDuringEvent = false;
    // Looks the item up from inside the event, to show that subscribers still find it, at amount
    // 0, before it is dropped.
    store.EventOnItemChanged.Add([&](Item&, int, bool)
                                 { storedDuringEvent = store.Get("Resource", "SOFT") != nullptr; });
    Item remained;
    // The final argument asks for an item that reaches zero to be dropped.
    EXPECT_TRUE(store.Remove("Resource", "SOFT", 250, remained, false, true));
    EXPECT_EQ(remained.Amount, 0);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].delta, -250);
    EXPECT_EQ(changes[0].item.Amount, 0);
    EXPECT_TRUE(storedDuringEvent);
    EXPECT_EQ(store.Get("Resource", "SOFT"), nullptr);
    // The type's own map goes too once its last item has left, so an empty type looks like one
    // that was never added.
    EXPECT_EQ(store.Get("Resource"), nullptr);
}

TEST_F(ItemStoreTest, RemovingEverythingWithoutRemoveIfZeroKeepsAZeroItem)
{
    store.Add(Item("Resource", "SOFT", 250, 0));
    Item remained;
    EXPECT_TRUE(store.Remove(Item("Resource", "SOFT", 250, 0), remained));
    ASSERT_NE(store.Get("Resource", "SOFT"), nullptr);
    // A kept item at zero still satisfies a request for zero, so presence and a positive amount
    // are separate questions.
    EXPECT_TRUE(store.Has("Resource", "SOFT", 0));
    EXPECT_FALSE(store.Has("Resource", "SOFT", 1));
}

TEST_F(ItemStoreTest, RemovingWhatIsNotThereFailsWithTheRequestedAmount)
{
    Item remained;
    EXPECT_FALSE(store.Remove("Resource", "SOFT", 7, remained)); // no data at all
    EXPECT_EQ(remained, Item("Resource", "SOFT", 7, 0));
    store.Add(Item("Resource", "SOFT", 1, 0));
    changes.clear();
    // Covers a missing identifier, a missing type and empty strings for either. Each time the
    // output must be overwritten with the new request, as the same variable is reused.
    for (auto [type, uid] : std::vector<std::pair<std::string, std::string>>{
             {"Resource", "RATING"}, {"Hat", "SOFT"}, {"", "SOFT"}, {"Resource", ""}})
    {
        EXPECT_FALSE(store.Remove(type, uid, 3, remained)) << type << "/" << uid;
        EXPECT_EQ(remained, Item(type, uid, 3, 0));
    }
    EXPECT_TRUE(changes.empty());
}

TEST_F(ItemStoreTest, RemoveOfAListGoesOnPastFailuresWithoutUndoing)
{
    store.Add(Item("Resource", "SOFT", 10, 0));
    store.Add(Item("Powerup", "Freeze", 2, 0));
    changes.clear();
    std::vector<Item> remained;
    store.Remove(
        {Item("Resource", "SOFT", 4, 0), Item("Powerup", "Freeze", 5, 0), Item("Powerup", "Freeze", 2, 0)},
        remained, true);
    ASSERT_EQ(remained.size(), 3u);
    // On success the entry holds what is left, 10 - 4 = 6; on failure it holds what was lacking, 5
    // - 2 = 3. The third request then finds the 2 untouched and takes them, leaving 0.
    EXPECT_EQ(remained[0], Item("Resource", "SOFT", 6, 0));
    EXPECT_EQ(remained[1], Item("Powerup", "Freeze", 3, 0));
    EXPECT_EQ(remained[2], Item("Powerup", "Freeze", 0, 0));
    EXPECT_EQ(store.Get("Resource", "SOFT")->Amount, 6);
    EXPECT_EQ(store.Get("Powerup"), nullptr);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_TRUE(changes[0].instant && changes[1].instant);
}

TEST_F(ItemStoreTest, RemoveSaturatesOnANegativeAmount)
{
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    store.Add(Item("Resource", "SOFT", max - 1, 0));
    Item remained;
    // Removing -10 adds, but only 1 fits below the limit, so the delta is 1.
    EXPECT_TRUE(store.Remove("Resource", "SOFT", -10, remained));
    EXPECT_EQ(remained.Amount, max);
    EXPECT_EQ(changes.back().delta, 1);
    store.Add(Item("Resource", "RATING", std::numeric_limits<std::int32_t>::min(), 0));
    // The true shortfall, the maximum minus the minimum, does not fit in 32 bits and is held at
    // the maximum.
    EXPECT_FALSE(store.Remove("Resource", "RATING", max, remained));
    EXPECT_EQ(remained.Amount, max); // the shortfall saturates as well
}

TEST_F(ItemStoreTest, ClearRaisesNothingAndEmptiesEveryType)
{
    store.Add(Item("Resource", "SOFT", 1, 0));
    store.Add(Item("Hat", "2", 1, 0));
    changes.clear();
    store.Clear();
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(store.Get("Resource"), nullptr);
    EXPECT_EQ(store.Get("Hat", "2"), nullptr);
}

TEST_F(ItemStoreTest, StoredItemStaysValidWhileAHandlerAddsMoreKeys)
{
    // Adds 38 more items of the same type while the event for the first is still being raised. The
    // check on the identifier keeps those nested events from adding again without end.
    store.EventOnItemChanged.Add(
        [this](Item& current, int, bool)
        {
            if (current.UID == "1")
                for (int i = 2; i < 40; ++i)
                    store.Add(Item("Skin", std::to_string(i), 1, 0));
        });
    Item* seen = nullptr;
    store.EventOnItemChanged.Add(
        [&](Item& current, int, bool)
        {
            if (current.UID == "1")
                seen = &current;
        });
    store.Add(Item("Skin", "1", 1, 0));
    ASSERT_NE(seen, nullptr);
    // References given to handlers and pointers from Get must survive growth of the map, so the
    // container may not move its items.
    EXPECT_EQ(seen, store.Get("Skin", "1"));
    EXPECT_EQ(seen->Amount, 1);
}

TEST_F(ItemStoreTest, SavedFormKeepsTheOrderOfFirstAdds)
{
    // Before the first add the map is absent, which is saved as null and not as an empty object.
    EXPECT_EQ(Corvant::RecordJson<ItemStore>::Write(store).dump(), R"({"Data":null})");
    store.Add(Item("Resource", "SOFT", 250, 0));
    store.Add(Item("Powerup", "SpeedUp", 1, 0));
    // Comes after the first Powerup, yet is written under Resource, which keeps its first place.
    // Order holds separately among types and within a type.
    store.Add(Item("Resource", "RATING", 3, 0));
    store.Add(Item("Powerup", "Freeze", 2, 0));
    EXPECT_EQ(Corvant::RecordJson<ItemStore>::Write(store).dump(),
              R"({"Data":{"Resource":{"SOFT":{"Type":"Resource","UID":"SOFT","Amount":250,"MaxAmount":0},)"
              R"("RATING":{"Type":"Resource","UID":"RATING","Amount":3,"MaxAmount":0}},)"
              R"("Powerup":{"SpeedUp":{"Type":"Powerup","UID":"SpeedUp","Amount":1,"MaxAmount":0},)"
              R"("Freeze":{"Type":"Powerup","UID":"Freeze","Amount":2,"MaxAmount":0}}}})");
}

TEST_F(ItemStoreTest, SavedFormReadsBackEqualAndBadShapesAreRefused)
{
    store.Add(Item("Resource", "SOFT", 250, 0));
    store.Add(Item("Hands", "8", 1, 4));
    const auto json = Corvant::RecordJson<ItemStore>::Write(store);
    ItemStore back;
    std::string error;
    ASSERT_TRUE(Corvant::RecordJson<ItemStore>::Read(json, back, error)) << error;
    // Comparing the text also checks the key order, which a comparison of amounts alone would
    // miss.
    EXPECT_EQ(Corvant::RecordJson<ItemStore>::Write(back).dump(), json.dump());

    // Wrong shapes at each level: an array for the types, an array for one type, a number for an
    // item, and a bare string for the whole record.
    for (const char* bad : {R"({"Data":[]})", R"({"Data":{"Resource":[]}})",
                            R"({"Data":{"Resource":{"SOFT":3}}})", R"("Data")"})
    {
        ItemStore out;
        EXPECT_FALSE(Corvant::RecordJson<ItemStore>::Read(nlohmann::ordered_json::parse(bad), out, error))
            << bad;
    }
}

TEST_F(ItemStoreTest, CopyTakesTheItemsButNotTheSubscribers)
{
    store.Add(Item("Resource", "SOFT", 1, 0));
    ItemStore copy(store);
    changes.clear();
    // Both stores start at 1. Adding to the copy makes it 2 without touching the original, and the
    // recorder, subscribed to the original, hears nothing.
    copy.Add(Item("Resource", "SOFT", 1, 0));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(copy.Get("Resource", "SOFT")->Amount, 2);
    EXPECT_EQ(store.Get("Resource", "SOFT")->Amount, 1);
}
