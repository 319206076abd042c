/*
 * Tests a bag of named floats and strings, first as a plain record and then through the component
 * that loads and saves it encrypted in the prefs. Integers and date-times have no storage of their
 * own: the component keeps them as floats and text and converts on reading. BeginPlay must come
 * first, since it names the save key and loads the bag.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/Core/GameObject.h"
#include "framework/General/Persistence/RecordJson.h"
#include "framework/General/Persistence/XOREncryption.h"
#include "framework/General/Stats/Stats.h"
#include "tests/framework/General/Persistence/PersistenceFixture.h"

namespace
{
using Corvant::DateTime;
using Corvant::FStats;

class StatBagTest : public FrameworkTest::PersistenceTest
{
  protected:
    // Each call makes a separate component that has not begun play, so a second call can stand for
    // a later run reading the same prefs.
    Corvant::Stats& Bag() { return *world->CreateGameObject("Stats")->AddComponent<Corvant::Stats>(); }
};

TEST_F(StatBagTest, ANewBagHoldsItsTwoFirstStatsInItsSavedShape)
{
    // Set before New, which stamps the bag's creation time from this clock.
    clock().Set(Engine::Clock::FromCivil(2026, 3, 4, 5, 6, 7));
    EXPECT_EQ(Corvant::RecordJson<FStats>::Write(FStats::New()).dump(),
              R"({"FloatData":{"SomeNumber":123.0},"StringData":{"DateTime_Created":"2026-03-04T05:06:07Z"}})");
    EXPECT_EQ(Corvant::RecordJson<FStats>::Write(FStats()).dump(), R"({"FloatData":null,"StringData":null})");
}

TEST_F(StatBagTest, ValuesByNameWithEmptyNamesIgnored)
{
    FStats bag;
    EXPECT_EQ(bag.SetFloatStat("", 5.0f), 0.0f);
    EXPECT_FALSE(bag.FloatData) << "nothing stored, no map made";
    EXPECT_EQ(bag.GetFloat("Missing"), 0.0f);
    EXPECT_EQ(bag.DeltaStat("Hits", 2.5f), 2.5f) << "a missing name starts from 0";
    EXPECT_EQ(bag.DeltaStat("Hits", 1.0f), 3.5f);
    EXPECT_EQ(bag.SetStringStat("", "x"), "");
    EXPECT_EQ(bag.SetStringStat("Name", "Wormy"), "Wormy");
    EXPECT_EQ(bag.SetStringStat("Name", "Other"), "Other");
    EXPECT_EQ(bag.GetString("Name"), "Other");
    EXPECT_EQ(bag.GetString(""), "");
    EXPECT_EQ(bag.SetFloatStat("Hits", std::numeric_limits<float>::infinity()), 3.5f);
    EXPECT_EQ(bag.GetFloat("Hits"), 3.5f) << "a value the saved form cannot hold is refused";
}

TEST_F(StatBagTest, TheComponentRoundsIntegersHalfToEvenAndReadsItsDateTimesBack)
{
    Corvant::Stats& stats = Bag();
    EXPECT_EQ(stats.Set_INT("Seven", 7), 0) << "before BeginPlay nothing is stored";
    EXPECT_TRUE(stats.Get_DT("When").IsZero());
    stats.BeginPlay("Bag");
    EXPECT_EQ(stats.Get_FLOAT("SomeNumber"), 123.0f) << "nothing saved: a new bag";
    EXPECT_EQ(stats.Set_INT("Seven", 7), 7);
    struct Case
    {
        float stored;
        int read;
    };
    // 2.5 and 3.5 lie halfway and go to the even 2 and 4. 1e20 is beyond an int and is held at the
    // largest one, because a plain cast would be undefined.
    for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{2.4f, 2}, Case{1e20f, 2147483647}})
    {
        stats.Set_FLOAT("Real", c.stored);
        EXPECT_EQ(stats.Get_INT("Real"), c.read) << c.stored;
    }
    const DateTime when = DateTime::FromCivil(2026, 1, 2, 3, 4, 5.5);
    EXPECT_EQ(stats.Set_DT("When", when), when);
    EXPECT_EQ(stats.Get_DT("When"), when);
    stats.Set_STRING("When", "yesterday");
    EXPECT_TRUE(stats.Get_DT("When").IsZero()) << "text that is no date-time";
    EXPECT_EQ(stats.Get_STR("When"), "yesterday");

    EXPECT_EQ(prefs().GetString("Bag_cr"), "") << "setters do not save";
    stats.Save();
    Corvant::Stats& again = Bag();
    again.BeginPlay("Bag");
    EXPECT_EQ(again.Get_INT("Seven"), 7);
    EXPECT_EQ(again.Get_STR("When"), "yesterday");
}

TEST_F(StatBagTest, AnUnreadableBagGivesANewOne)
{
    // Decrypts and parses well, but holds text where a float belongs. The bag is dropped whole, so
    // "a" reads as 0.
    prefs().SetString("Bag_cr", Corvant::XOREncryption::Encrypt(R"({"FloatData":{"a":"b"}})", TestKey()));
    Corvant::Stats& stats = Bag();
    stats.BeginPlay("Bag");
    EXPECT_EQ(stats.Get_FLOAT("SomeNumber"), 123.0f);
    EXPECT_EQ(stats.Get_FLOAT("a"), 0.0f);
}

} // namespace
