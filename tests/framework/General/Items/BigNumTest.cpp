/*
 * Covers named amounts of unlimited size and the store that sums them by name. Scaling works in
 * whole hundredths to keep large values exact. The store creates its map on the first accepted add
 * and reports each change to subscribers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/General/Items/BigNum.h"
#include "framework/General/Items/BigNumStore.h"
#include "tests/engine/EngineTestUtil.h"

using boost::multiprecision::cpp_int;
using Corvant::BigNum;
using Corvant::BigNumStore;

TEST(BigNumTest, TextFormAndDefaults)
{
    EXPECT_EQ(BigNum().ToString(), "BigNum [ None , 0 ]");
    EXPECT_EQ(BigNum("Gold", cpp_int("123456789012345678901234567890")).ToString(),
              "BigNum [ Gold , 123456789012345678901234567890 ]");
}

TEST(BigNumTest, CoefficientRoundsToHundredthsHalvesToEvenAndTruncates)
{
    struct Case
    {
        double coef;
        const char* from;
        const char* to;
    };
    // Rounding happens twice: 0.135 becomes 14 hundredths, and then 1000 * 14 / 100 gives 140. The
    // last division drops the fraction, so -7 * 50 / 100 ends at -3. The last case exceeds 64
    // bits.
    const Case cases[] = {
        {1.0, "7", "7"},
        {1.5, "7", "10"},       // 7 * 150 / 100 = 10.5 -> 10
        {0.125, "1000", "120"}, // 12.5 -> 12 (halves to even)
        {0.135, "1000", "140"}, // 13.5 -> 14 (halves to even)
        {0.145, "1000", "140"}, // 14.499999... -> 14
        {2.0, "-7", "-14"},
        {0.5, "-7", "-3"}, // -3.5 truncates toward zero
        {3.0, "100000000000000000000000", "300000000000000000000000"},
    };
    for (const Case& c : cases)
    {
        BigNum n("X", cpp_int(c.from));
        n.ApplyCoef(c.coef);
        EXPECT_EQ(n.Amount, cpp_int(c.to)) << c.coef << " x " << c.from;
    }
}

TEST(BigNumTest, NonFiniteCoefficientChangesNothing)
{
    Engine::LogCapture log;
    BigNum n("X", 5);
    n.ApplyCoef(std::numeric_limits<double>::quiet_NaN());
    n.ApplyCoef(std::numeric_limits<double>::infinity());
    EXPECT_EQ(n.Amount, 5);
    EXPECT_EQ(log.ErrorCount(), 2u);
}

TEST(BigNumStoreTest, AddRemoveAndHas)
{
    Engine::LogCapture log;
    BigNumStore store;
    std::vector<std::string> seen;
    store.EventOnBigNumChange.Add([&](BigNum& current, const BigNum& delta)
                                  { seen.push_back(current.Amount.str() + "/" + delta.Amount.str()); });
    // A refused removal or a lookup leaves the map uncreated; the lookup answers with a zero
    // amount.
    EXPECT_FALSE(store.Remove(BigNum("Gold", 1))); // no map yet
    EXPECT_EQ(store.Get("Gold"), BigNum("Gold", 0));
    EXPECT_FALSE(store.BigData);

    EXPECT_TRUE(store.Add(BigNum("Gold", 10)));
    EXPECT_TRUE(store.Add(BigNum("Gold", 5)));
    EXPECT_FALSE(store.Add(BigNum("", 5)));
    EXPECT_TRUE(store.Has(BigNum("Gold", 15)));
    EXPECT_FALSE(store.Has(BigNum("Gold", 16)));

    EXPECT_TRUE(store.Remove(BigNum("Gold", 20)));
    EXPECT_EQ(store.Get("Gold").Amount, -5); // may fall below zero
    EXPECT_FALSE(store.Remove(BigNum("Silver", 1)));
    EXPECT_TRUE(log.Contains("Unable remove BigNum -> there is no such number!"));
    // A removal reports its amount as a positive delta, hence -5/20. The refused add and removals
    // raise no event.
    EXPECT_EQ(seen, (std::vector<std::string>{"10/10", "15/5", "-5/20"}));
}
