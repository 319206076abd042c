/*
 * Exercises the player's inventory: its starting contents, change events, payment, purchases,
 * grants and the repair of a save without a skin. Tests of plain item rules work on a bare
 * inventory, while those that watch saving go through a user with a loaded profile. Amounts are
 * traced from the starting 250 SOFT, so a change to that number affects several tests. Stored text
 * is compared with one expected JSON string, which fixes the order of the items too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/General/Items/ItemWithPrice.h"
#include "framework/General/Persistence/RecordJson.h"
#include "game/General/Inventory.h"
#include "tests/game/General/ProfileFixture.h"

namespace
{
using Corvant::Item;
using Nemora::Inventory;

// The exact saved form, including item order. MaxAmount is 0 on each item, yet amounts such as 250
// are held, so 0 does not cap them.
constexpr const char* StartingInventory =
    R"({"Data":{"Skin":{"1":{"Type":"Skin","UID":"1","Amount":1,"MaxAmount":0}},)"
    R"("Face":{"1":{"Type":"Face","UID":"1","Amount":1,"MaxAmount":0}},)"
    R"("Resource":{"SOFT":{"Type":"Resource","UID":"SOFT","Amount":250,"MaxAmount":0}},)"
    R"("Powerup":{"SpeedUp":{"Type":"Powerup","UID":"SpeedUp","Amount":1,"MaxAmount":0},)"
    R"("CameraFOVInc":{"Type":"Powerup","UID":"CameraFOVInc","Amount":1,"MaxAmount":0},)"
    R"("PickupRadiusInc":{"Type":"Powerup","UID":"PickupRadiusInc","Amount":1,"MaxAmount":0},)"
    R"("Invulnerability":{"Type":"Powerup","UID":"Invulnerability","Amount":1,"MaxAmount":0},)"
    R"("FreezeAll":{"Type":"Powerup","UID":"FreezeAll","Amount":1,"MaxAmount":0}}}})";

class InventoryTest : public GameTest::ProfileTest
{
};

TEST_F(InventoryTest, TheStartingInventoryHasItsItemsInOrderAndNoHatHandsOrFreeze)
{
    const std::shared_ptr<Inventory> inv = Inventory::New();
    EXPECT_EQ(Corvant::RecordJson<Corvant::ItemStore>::Write(*inv->AllItems).dump(), StartingInventory);
    inv->Save();
    EXPECT_EQ(Stored("Inventory"), StartingInventory);
}

TEST_F(InventoryTest, ChangesReachTheHandlerListOfTheirTypeOnlyWhileSubscribed)
{
    const std::shared_ptr<Inventory> inv = Inventory::New();
    std::vector<std::string> seen;
    // The handlers are attached before BeginPlay, yet stay silent until it links the inventory to
    // its store's changes.
    inv->EventOnResChange.Add(
        [&](Item& i, int d, bool b)
        { seen.push_back("res " + *i.UID + " " + std::to_string(d) + (b ? " i" : "")); });
    inv->EventOnPowerUpChanged.Add([&](Item& i, int d, bool)
                                   { seen.push_back("pow " + *i.UID + " " + std::to_string(d)); });
    inv->AllItems->Add(Item("Resource", "SOFT", 5, 0), false);
    EXPECT_TRUE(seen.empty()) << "not subscribed before BeginPlay";
    inv->BeginPlay();
    inv->BeginPlay(); // a second start does not subscribe twice
    inv->AllItems->Add(Item("Resource", "SOFT", 5, 0), true);
    Item left;
    // A removal reaches the handler as a negative delta, here -1.
    inv->AllItems->Remove("Powerup", "SpeedUp", 1, left, false, false);
    inv->AllItems->Add(Item("Skin", "4", 1, 0), true);
    // The skin added last leaves no entry, because neither of these two lists is the one for its
    // type.
    EXPECT_EQ(seen, (std::vector<std::string>{"res SOFT 5 i", "pow SpeedUp -1"}));
    // Undoes the subscription: the store still accepts the next addition, but the count of seen
    // events stays at 2.
    inv->Dispose();
    inv->AllItems->Add(Item("Resource", "SOFT", 5, 0), true);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(InventoryTest, PayingTakesTheCostOffWithoutSavingAndAShortfallChangesNothing)
{
    MakeRoot()->LoadProfile();
    Inventory& inv = *Nemora::NGame::I()->User->Inv;
    // Taken before any payment, so the comparison at the end shows whether paying wrote to
    // storage.
    const std::optional<std::string> saved = Stored("Inventory");
    Item left;
    EXPECT_FALSE(inv.PayItem(Item("Resource", "SOFT", 300, 0), left));
    // On failure the out item holds what is missing, 300 - 250 = 50. On success it holds what
    // remains, 250 - 250 = 0.
    EXPECT_EQ(left.Amount, 50) << "the shortfall";
    EXPECT_EQ(inv.GetUserItem("Resource", "SOFT")->Amount, 250);
    EXPECT_TRUE(inv.PayItem(Item("Resource", "SOFT", 250, 0), left));
    EXPECT_EQ(left.Amount, 0);
    ASSERT_NE(inv.GetUserItem("Resource", "SOFT"), nullptr) << "an item that reaches 0 is kept";
    EXPECT_EQ(Stored("Inventory"), saved) << "paying alone does not save";
}

TEST_F(InventoryTest, EveryGrantSavesTheWholeProfileAndALootBoxIsNeverStored)
{
    Nemora::User& user = BootedUser();
    Inventory& inv = *user.Inv;
    // Clears what booting saved, so that anything found in storage afterwards was written by the
    // grant.
    prefs().DeleteKey("UserData_cr");
    prefs().DeleteKey("Inventory_cr");
    inv.Add(Item("LootBox", "CommonBox", 1, 0), true);
    EXPECT_EQ(inv.GetByType("LootBox"), nullptr);
    EXPECT_TRUE(Stored("UserData")) << "the profile is saved all the same";
    // Identical to the starting contents: the save took place, but the loot box is not in it.
    EXPECT_EQ(Stored("Inventory"), StartingInventory);

    inv.Add(std::vector<Item>{Item("Powerup", "Freeze", 2, 0), Item("Hat", "3", 1, 0)}, true);
    EXPECT_EQ(inv.GetUserItem("Powerup", "Freeze")->Amount, 2);
    EXPECT_NE(Stored("Inventory")->find(R"("Hat":{"3":)"), std::string::npos);
}

TEST_F(InventoryTest, AGrantOfANegativeAmountIsRefusedWithAnErrorAndSavesNothing)
{
    Nemora::User& user = BootedUser();
    Inventory& inv = *user.Inv;
    // With the earlier save removed, an absent entry at the end proves that the refused grant
    // wrote nothing.
    prefs().DeleteKey("Inventory_cr");
    inv.Add(Item("Powerup", "SpeedUp", -1, 0), true);
    EXPECT_EQ(inv.GetUserItem("Powerup", "SpeedUp")->Amount, 1);
    EXPECT_FALSE(Stored("Inventory")) << "nothing saved";
    EXPECT_TRUE(
        log.Contains("[ERROR] A grant of a negative amount is refused: Item: Powerup/SpeedUp [-1/0]"));
}

TEST_F(InventoryTest, BuyingPaysThenGrants)
{
    Nemora::User& user = BootedUser();
    Inventory& inv = *user.Inv;
    // Built without a cost, which the first purchase below must refuse rather than treat as free.
    Corvant::ItemWithPrice deal("Powerup", "Freeze", 3);
    Item left;
    EXPECT_FALSE(inv.BuyItem(deal, left, true)) << "no price, no purchase";
    deal.Cost = Item("Resource", "SOFT", 100, 0);
    EXPECT_TRUE(inv.BuyItem(deal, left, true));
    // 250 - 100 = 150 is left. The later price of 500 then falls short by 500 - 150 = 350, and no
    // further Freeze is granted.
    EXPECT_EQ(left.Amount, 150);
    EXPECT_EQ(inv.GetUserItem("Powerup", "Freeze")->Amount, 3);
    deal.Cost = Item("Resource", "SOFT", 500, 0);
    EXPECT_FALSE(inv.BuyItem(deal, left, true));
    EXPECT_EQ(left.Amount, 350);
    EXPECT_EQ(inv.GetUserItem("Powerup", "Freeze")->Amount, 3);
}

TEST_F(InventoryTest, OwnershipTests)
{
    const std::shared_ptr<Inventory> inv = Inventory::New();
    struct Case
    {
        Item item;
        bool bHas;
    };
    // Owning means holding at least the amount asked for: 250 passes, 251 does not. An empty or
    // absent UID is not owned even when the amount asked for is 0.
    const Case cases[] = {
        {Item("Resource", "SOFT", 250, 0), true}, {Item("Resource", "SOFT", 251, 0), false},
        {Item("Skin", "1", 1, 0), true},          {Item("Skin", "2", 1, 0), false},
        {Item("Skin", "", 0, 0), false},          {Item("Skin", std::nullopt, 0, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inv->HasItem(c.item), c.bHas) << c.item.ToString();
    EXPECT_TRUE(inv->HasItem("SOFT", 10, "Resource"));
    EXPECT_FALSE(inv->HasItem("SOFT", 10, "Powerup"));
    EXPECT_EQ(inv->GetByType("Hat"), nullptr);
    EXPECT_EQ(inv->GetByType("Powerup")->Size(), 5u);
    // Both forms of lookup return the same stored object. The amount of 0 in the item passed in
    // plays no part in finding it.
    EXPECT_EQ(inv->GetUserItem(Item("Face", "1", 0, 0)), inv->GetUserItem("Face", "1"));
}

// Validate reports whether the inventory was already valid and repairs it when not. An owned skin
// of another number is enough, and skin 1 is then not added.
TEST_F(InventoryTest, AnInventoryThatOwnsNoSkinIsGivenSkinOne)
{
    struct Case
    {
        const char* what;
        std::vector<Item> items;
        bool bValid;
    };
    const Case cases[] = {
        {"no skin at all", {Item("Resource", "SOFT", 1, 0)}, false},
        {"only a used-up skin", {Item("Skin", "5", 0, 0)}, false},
        {"a skin owned", {Item("Skin", "5", 1, 0)}, true},
    };
    for (const Case& c : cases)
    {
        Inventory inv(std::make_shared<Corvant::ItemStore>());
        inv.AllItems->Add(c.items);
        EXPECT_EQ(inv.Validate(), c.bValid) << c.what;
        EXPECT_EQ(inv.HasItem(Item("Skin", "1", 1, 0)), !c.bValid) << c.what;
        // The second call succeeds in each case, since the first has already granted the skin
        // where one was needed.
        EXPECT_TRUE(inv.Validate()) << c.what;
    }
    // An empty skin map (what an emptied save reads as) owns no skin either.
    Inventory emptied(std::make_shared<Corvant::ItemStore>());
    std::string error;
    ASSERT_TRUE(Corvant::RecordJson<Corvant::ItemStore>::Read(
        nlohmann::ordered_json::parse(R"({"Data":{"Skin":{}}})"), *emptied.AllItems, error));
    // Having the Skin type present in the map is not enough; it must hold an owned item.
    EXPECT_FALSE(emptied.Validate());
    EXPECT_TRUE(emptied.HasItem(Item("Skin", "1", 1, 0)));
}

} // namespace
