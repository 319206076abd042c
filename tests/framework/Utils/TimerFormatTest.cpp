#include <gtest/gtest.h>

#include <limits>

#include "framework/Utils/TimerFormat.h"
#include "tests/engine/EngineTestUtil.h"

using Corvant::TimerFormat;

namespace
{
class TimerFormatTest : public EngineTest::WorldTest
{
};

// One duration and its five expected texts. The tables fill it by position, so the field order
// must match them.
struct Row
{
    double seconds;
    const char* oneDigit;
    const char* shortTime;
    const char* zeroesFree;
    const char* longTime;
    const char* withoutLocale;
};

void ExpectRow(const Row& r)
{
    // Adds the duration to each failure message, since the expectations below do not show which
    // row they came from.
    SCOPED_TRACE(testing::Message() << r.seconds << " s");
    EXPECT_EQ(TimerFormat::OneDigitTime(r.seconds), r.oneDigit);
    EXPECT_EQ(TimerFormat::ShortTime(r.seconds), r.shortTime);
    EXPECT_EQ(TimerFormat::ShortTime_ZeroesFree(r.seconds), r.zeroesFree);
    EXPECT_EQ(TimerFormat::LongTime(r.seconds), r.longTime);
    EXPECT_EQ(TimerFormat::TimeWithoutLocale(r.seconds), r.withoutLocale);
}
} // namespace

TEST_F(TimerFormatTest, DefaultPostfixTable)
{
    // 93784 s is 1 d 2 h 3 min 4 s. The one-digit layout keeps the largest unit that is not zero,
    // and the short ones keep two units, never smaller than minutes and seconds. Time is rounded
    // to milliseconds before it is split, so 59.9996 becomes a full minute while 59.4 stays 59.
    // For negative durations each part that is not zero carries its own sign.
    const Row rows[] = {
        {0, "0s", "00m 00s", "0m 0s", "00h 00m 00s", "00:00"},
        {45, "45s", "00m 45s", "0m 45s", "00h 00m 45s", "00:45"},
        {3725, "1h", "01h 02m", "1h 2m", "01h 02m 05s", "01:02:05"},
        {93784, "1d", "01d 02h", "1d 2h", "01d 02h 03m 04s", "01:02:03:04"},
        {3600, "1h", "01h 00m", "1h 0m", "01h 00m 00s", "01:00:00"},
        {86400, "1d", "01d 00h", "1d 0h", "01d 00h 00m 00s", "01:00:00:00"},
        {150.0 * 86400, "150d", "150d 00h", "150d 0h", "150d 00h 00m 00s", "150:00:00:00"},
        {59, "59s", "00m 59s", "0m 59s", "00h 00m 59s", "00:59"},
        {59.4, "59s", "00m 59s", "0m 59s", "00h 00m 59s", "00:59"},
        {59.9996, "1m", "01m 00s", "1m 0s", "00h 01m 00s", "01:00"},
        {0.0005, "0s", "00m 00s", "0m 0s", "00h 00m 00s", "00:00"}, // rounds to 1 ms, then dropped
        {-5, "-5s", "00m -05s", "0m -5s", "00h 00m -05s", "00:-05"},
        {-3725, "-1h", "-01h -02m", "-1h -2m", "-01h -02m -05s", "-01:-02:-05"},
    };
    for (const Row& r : rows)
        ExpectRow(r);
}

TEST_F(TimerFormatTest, NonFiniteAndHugeDurationsHaveADefinedText)
{
    // NaN reads as zero. Infinity and 1e300 share one text because both are held at the longest
    // duration the formatter can express.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    ExpectRow({nan, "0s", "00m 00s", "0m 0s", "00h 00m 00s", "00:00"});
    ExpectRow(
        {inf, "10675199d", "10675199d 02h", "10675199d 2h", "10675199d 02h 48m 05s", "10675199:02:48:05"});
    ExpectRow(
        {1e300, "10675199d", "10675199d 02h", "10675199d 2h", "10675199d 02h 48m 05s", "10675199:02:48:05"});
    ExpectRow({-inf, "-10675199d", "-10675199d -02h", "-10675199d -2h", "-10675199d -02h -48m -05s",
               "-10675199:-02:-48:-05"});
}

TEST_F(TimerFormatTest, PostfixesAreReplacedOnlyByFourOrMoreParts)
{
    // Three entries are too few, so the table keeps its defaults.
    TimerFormat::SetTimePostfixes({"д", "ч", "м"});
    EXPECT_EQ(TimerFormat::ShortTime(3725), "01h 02m");
    // The fifth entry is ignored, and the space inside the second is printed as given.
    TimerFormat::SetTimePostfixes({"д", " ч", "м", "с", "extra"});
    EXPECT_EQ(TimerFormat::ShortTime(93784), "01д 02 ч");
    EXPECT_EQ(TimerFormat::OneDigitTime(45), "45с");
    // A list passed with the call wins over the table for that call.
    EXPECT_EQ(TimerFormat::ShortTime(45, {"D", "H", "M", "S"}), "00M 45S");
    EXPECT_EQ(TimerFormat::LongTime(93784, {"D", "H", "M", "S"}), "01D 02H 03M 04S");

    world = std::make_unique<Engine::World>(); // a fresh world starts from the defaults
    EXPECT_EQ(TimerFormat::OneDigitTime(45), "45s");
}

TEST_F(TimerFormatTest, ShortPostfixListShowsNothingForTheMissingUnits)
{
    // Only the day postfix is given, so minutes and seconds print as bare numbers with the space
    // between them kept.
    EXPECT_EQ(TimerFormat::ShortTime(45, {"D"}), "00 45");
}
