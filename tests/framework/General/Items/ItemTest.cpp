#include <gtest/gtest.h>

#include <limits>

#include "framework/General/Items/Item.h"
#include "framework/General/Items/ItemWithPrice.h"
#include "framework/General/Persistence/RecordJson.h"

using Corvant::Item;
using Corvant::ItemWithPrice;

namespace
{
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
} // namespace

TEST(ItemTest, NewItemHasNoTextsAndZeros)
{
    const Item i;
    EXPECT_FALSE(i.Type);
    EXPECT_FALSE(i.UID);
    EXPECT_EQ(i.Amount, 0);
    EXPECT_EQ(i.MaxAmount, 0);
    EXPECT_EQ(i.ToString(), "Item: / [0/0]");
}

TEST(ItemTest, SumAndDifferenceKeepTheFirstItemsNames)
{
    // The maximum takes part in the arithmetic like the amount: 5 + 1 = 6 and 5 - 1 = 4. Differing
    // names are no obstacle, and a negative result is kept.
    const Item a("Powerup", "SpeedUp", 2, 5), b("Resource", "SOFT", 3, 1);
    EXPECT_EQ(a + b, Item("Powerup", "SpeedUp", 5, 6));
    EXPECT_EQ(a - b, Item("Powerup", "SpeedUp", -1, 4));
    EXPECT_EQ((a + b).ToString(), "Item: Powerup/SpeedUp [5/6]");
}

TEST(ItemTest, ArithmeticSaturatesInsteadOfWrapping)
{
    struct Case
    {
        std::int32_t a, b, sum, diff;
    };
    // Both ends are crossed in both directions. 0 - Min would be 2147483648, one above Max, so it
    // becomes Max; -5 - Max would lie 4 below Min and becomes Min. The last row stays in range and
    // is exact.
    const Case cases[] = {
        {Max, 1, Max, Max - 1}, {Max, Max, Max, 0},      {Min, -1, Min, Min + 1}, {Min, 1, Min + 1, Min},
        {0, Min, Min, Max},     {-5, Max, Max - 5, Min}, {100, 23, 123, 77},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
        const Item r = Item("T", "U", c.a, c.a) + Item("T", "U", c.b, c.b);
        EXPECT_EQ(r.Amount, c.sum);
        EXPECT_EQ(r.MaxAmount, c.sum);
        EXPECT_EQ((Item("T", "U", c.a, 0) - Item("T", "U", c.b, 0)).Amount, c.diff);
    }
}

TEST(ItemTest, SavedFormHasFourMembersInOrderWithNullForAbsentTexts)
{
    EXPECT_EQ(Corvant::RecordJson<Item>::Write(Item("Resource", "SOFT", 250, 0)).dump(),
              R"({"Type":"Resource","UID":"SOFT","Amount":250,"MaxAmount":0})");
    EXPECT_EQ(Corvant::RecordJson<Item>::Write(Item()).dump(),
              R"({"Type":null,"UID":null,"Amount":0,"MaxAmount":0})");
}

TEST(ItemTest, ReadingChecksTypesAndRanges)
{
    struct Case
    {
        const char* json;
        bool ok;
    };
    // The two large amounts lie one step outside the 32-bit range. Fractions and numbers in quotes
    // are refused, not converted, and null is accepted for the texts but not for the whole record.
    const Case cases[] = {
        {R"({"Type":"Hat","UID":"3","Amount":1,"MaxAmount":2})", true},
        {R"({"Type":null,"UID":null,"Amount":0,"MaxAmount":0})", true},
        {R"({"UID":"3"})", true}, // missing members keep the defaults
        {R"({"Type":5})", false},
        {R"({"Amount":2147483648})", false},
        {R"({"Amount":-2147483649})", false},
        {R"({"Amount":1.5})", false},
        {R"({"Amount":"7"})", false},
        {R"([1,2])", false},
        {R"(null)", false},
    };
    for (const Case& c : cases)
    {
        Item out;
        std::string error;
        EXPECT_EQ(Corvant::RecordJson<Item>::Read(nlohmann::ordered_json::parse(c.json), out, error), c.ok)
            << c.json;
        // A refusal has to come with an explanation for the caller.
        if (!c.ok)
        {
            EXPECT_FALSE(error.empty());
        }
    }
    Item out;
    std::string error;
    ASSERT_TRUE(Corvant::RecordJson<Item>::Read(nlohmann::ordered_json::parse(cases[0].json), out, error));
    EXPECT_EQ(out, Item("Hat", "3", 1, 2));
}

TEST(ItemWithPriceTest, ArithmeticChangesOnlyTheDataAndKeepsTheFirstCost)
{
    ItemWithPrice a("Skin", "4", 1);
    EXPECT_EQ(a.Data, Item("Skin", "4", 1, 0));
    EXPECT_FALSE(a.Cost);
    a.Cost = Item("Resource", "SOFT", 300, 0);
    ItemWithPrice b("Skin", "9", 2);
    b.Data.MaxAmount = 3;
    b.Cost = Item("Resource", "SOFT", 1, 0);

    // The cost is not summed: the result carries the 300 of the left operand, while the data adds
    // up to 1 + 2 = 3 with a maximum of 0 + 3 = 3.
    const ItemWithPrice sum = a + b;
    EXPECT_EQ(sum.Data, Item("Skin", "4", 3, 3));
    EXPECT_EQ(sum.Cost, a.Cost);
    EXPECT_EQ((a - b).Data, Item("Skin", "4", -1, -3));
    EXPECT_EQ(sum.ToString(), "Item: Skin/4 [3/3]");

    ItemWithPrice copy(a);
    copy.Cost->Amount = 1; // deep: the original's cost is untouched
    EXPECT_EQ(a.Cost->Amount, 300);
}
