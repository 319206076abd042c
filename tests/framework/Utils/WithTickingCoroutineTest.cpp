// The periodic tick base: its first tick after the initial delay, then one a period, one routine
// at a time, stopped on request.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "framework/Utils/WithTickingCoroutine.h"
#include "tests/engine/EngineTestUtil.h"

namespace
{

class Ticker : public Corvant::WithTickingCoroutine
{
  public:
    std::vector<float> at;

  protected:
    void TickRoutine() override { at.push_back(Engine::Time::ScaledTime()); }
};

class WithTickingCoroutineTest : public EngineTest::WorldTest
{
  protected:
    Ticker* ticker = world->CreateGameObject("Ticker")->AddComponent<Ticker>();
};

TEST_F(WithTickingCoroutineTest, StartedTwiceItLogsOnceAndTicksAfterTheDelayThenEveryPeriod)
{
    ticker->ToggleTickCoroutine(true, 2.0f);
    ticker->ToggleTickCoroutine(true, 2.0f);
    EXPECT_EQ(log.Count("Coroutine is already running!"), 1u);
    Tick(static_cast<int>(4.5f / Dt));
    EXPECT_EQ(ticker->at, (std::vector<float>{2.0f, 3.0f, 4.0f}));
}

TEST_F(WithTickingCoroutineTest, StoppedItTicksNoMoreAndCanStartAgain)
{
    ticker->ToggleTickCoroutine(true, 0.5f);
    Tick(static_cast<int>(1.0f / Dt));
    ticker->ToggleTickCoroutine(false, 0.0f);
    EXPECT_FALSE(ticker->bTickCoroutineIsRunning);
    Tick(static_cast<int>(3.0f / Dt));
    EXPECT_EQ(ticker->at, (std::vector<float>{0.5f}));
    ticker->TickDeltaTimeInSec = 0.25f; // a new period from the next start
    ticker->ToggleTickCoroutine(true, 0.0f);
    const float restart = Engine::Time::ScaledTime();
    Tick(static_cast<int>(0.5f / Dt) + 1);
    // A wait of nothing still resumes on the next frame.
    EXPECT_EQ(ticker->at, (std::vector<float>{0.5f, restart + Dt, restart + Dt + 0.25f, restart + Dt + 0.5f}));
    EXPECT_EQ(log.ErrorCount(), 0u);
}

} // namespace
