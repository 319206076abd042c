/*
 * Plays through a simulated store review inside a test world. Its two steps, a request that yields
 * a ReviewInfo and a launch that spends it, answer through callbacks on a later tick. The tests
 * tick the world by hand, and the service's Outcome and Seconds fields decide which answer comes
 * and after how long. What was asked is read back from the ServiceRecordLog of the same world, and
 * the last test covers reading the outcome and delay from settings text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Platform/LocalServicesSettings.h"
#include "engine/Platform/LocalStoreReview.h"
#include "engine/Platform/ServiceRecordLog.h"
#include "tests/engine/EngineTestUtil.h"

namespace
{

using EReview = Engine::LocalServicesSettings::EReview;

class LocalStoreReviewTest : public EngineTest::WorldTest
{
  protected:
    // Flattens the review records, in log order, to short strings. A record with an error gets "!"
    // and the number appended, as in "request_done!-100"; one without stays bare.
    std::vector<std::string> Kinds()
    {
        std::vector<std::string> out;
        for (const auto& r : world->GetService<Engine::ServiceRecordLog>().Records())
            if (r.value("service", "") == "review")
                out.push_back(r.value("kind", "") +
                              (r.contains("error") ? "!" + std::to_string(r["error"].get<int>()) : ""));
        return out;
    }
};

TEST_F(LocalStoreReviewTest, AnswersEachStepLaterOnTheMainThreadAndRecordsWhatItWasAsked)
{
    struct Case
    {
        EReview outcome;
        int requestError, launchError; // what the two answers carry
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {EReview::Ok, 0, 0, {"request", "request_done", "launch", "launch_done"}},
        {EReview::RequestFail,
         Engine::LocalStoreReview::RequestFailedError,
         0,
         {"request", "request_done!-100"}},
        {EReview::LaunchFail,
         0,
         Engine::LocalStoreReview::LaunchFailedError,
         {"request", "request_done", "launch", "launch_done!-101"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        // A new world starts with an empty record log, so the exact comparison at the end sees
        // this case's records alone.
        world = std::make_unique<Engine::World>();
        auto& store = static_cast<Engine::LocalStoreReview&>(world->GetService<Engine::IStoreReview>());
        store.Outcome = c.outcome;
        store.Seconds = 0.25;
        std::optional<int> requestError, launchError;
        std::optional<Engine::IStoreReview::ReviewInfo> info;
        store.RequestReviewFlow(
            [&](std::optional<Engine::IStoreReview::ReviewInfo> i, int e)
            {
                requestError = e;
                info = i;
            });
        EXPECT_FALSE(requestError) << "never inside the call";
        // 15 ticks make 0.234 s, about 0.0156 s each, so two more reach about 0.266 s, just past
        // the 0.25 s delay.
        Tick(15); // 0.234 s
        EXPECT_FALSE(requestError) << "not before its time";
        Tick(2);
        ASSERT_TRUE(requestError);
        EXPECT_EQ(*requestError, c.requestError);
        EXPECT_EQ(info.has_value(), c.requestError == 0);
        // A failed request carries no ReviewInfo, so there is nothing to launch and its records
        // end at "request_done!-100".
        if (info)
        {
            store.LaunchReviewFlow(*info, [&](int e) { launchError = e; });
            EXPECT_FALSE(launchError);
            Tick(17);
            ASSERT_TRUE(launchError);
            EXPECT_EQ(*launchError, c.launchError);
        }
        EXPECT_EQ(Kinds(), c.records);
        world.reset();
    }
}

TEST_F(LocalStoreReviewTest, ALaunchWithInformationItNeverHandedOutFails)
{
    auto& store = static_cast<Engine::LocalStoreReview&>(world->GetService<Engine::IStoreReview>());
    store.Seconds = 0.0;
    std::optional<int> error;
    store.LaunchReviewFlow(Engine::IStoreReview::ReviewInfo{42}, [&](int e) { error = e; });
    Tick();
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, Engine::LocalStoreReview::InvalidInfoError);
    // Information is good for one launch.
    std::optional<Engine::IStoreReview::ReviewInfo> info;
    store.RequestReviewFlow([&](std::optional<Engine::IStoreReview::ReviewInfo> i, int) { info = i; });
    Tick();
    ASSERT_TRUE(info);
    std::vector<int> errors;
    // Both launches are made before any tick: the first uses the information up at the call, and
    // the answers arrive in call order.
    store.LaunchReviewFlow(*info, [&](int e) { errors.push_back(e); });
    store.LaunchReviewFlow(*info, [&](int e) { errors.push_back(e); });
    Tick();
    EXPECT_EQ(errors, (std::vector<int>{0, Engine::LocalStoreReview::InvalidInfoError}));
}

TEST_F(LocalStoreReviewTest, TheSettingsFileChoosesTheOutcome)
{
    const auto s = Engine::LocalServicesSettings::FromText(
        R"({"LocalSim":{"Review":"launch_fail","ReviewSeconds":2.0}})", "test");
    EXPECT_EQ(s.Review, EReview::LaunchFail);
    EXPECT_EQ(s.ReviewSeconds, 2.0);
    // An unknown word does not make parsing fail: the outcome falls back to Ok and the log says
    // so.
    const auto bad = Engine::LocalServicesSettings::FromText(R"({"LocalSim":{"Review":"maybe"}})", "test");
    EXPECT_EQ(bad.Review, EReview::Ok);
    EXPECT_TRUE(log.ContainsSubstring("LocalSim.Review is not valid"));
}

} // namespace
