/*
 * Drives tweens made with Tweens::To and Tweens::DelayedCall through a known number of frames,
 * then compares values, callback frames and what the handles report. FloatTween animates the
 * fixture's x and logs the frame of its start and completion, so timing is checked as lists of
 * frame numbers. Most tests use the default step of 1/64 s, which floats hold exactly, so 0.25 s
 * is precisely 16 frames and many results can be compared with EXPECT_EQ. Most frame numbers are
 * absolute: a test's first Tick is frame 1, and an extra Tick early in a test shifts its later
 * expectations.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Core/Time.h"
#include "engine/Tween/TweenManager.h"
#include "engine/Tween/Tweens.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Engine;

namespace
{
class TweenValueTest : public EngineTest::WorldTest
{
  protected:
    // A float tween on `x`, recording the frame of each callback.
    Tween FloatTween(float end, float duration)
    {
        // The getter captures the fixture, so x is read when the tween asks for it, not when the
        // tween is made. The relative-end test depends on this.
        return Tweens::To(
                   nullptr, [this] { return x; }, [this](float v) { x = v; }, end, duration)
            .OnStart([this] { startFrames.push_back(Time::FrameCount()); })
            .OnComplete([this] { completeFrames.push_back(Time::FrameCount()); });
    }
    float x = 0.0f;
    // Both lists are shared by the FloatTweens of one test, so two tweens that finish in the same
    // frame leave two equal entries.
    std::vector<std::uint64_t> startFrames;
    std::vector<std::uint64_t> completeFrames;
};

// Creates a tween in its first Update.
class Starter : public Component
{
  public:
    float value = 0.0f;
    void Update() override
    {
        // Without this guard a further tween on value would be made every frame, and the tweens
        // would compete for it.
        if (!made)
            Tweens::To(
                this, [this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.25f)
                .SetEase(Ease::Linear);
        made = true;
    }
    bool made = false;
};
} // namespace

TEST_F(TweenValueTest, LandsExactlyOnTheEndInTheStepThatReachesTheDuration)
{
    struct Case
    {
        float duration;
        float dt;
        int frames;
    };
    // frames is duration divided by dt: 0.25 x 64 = 16, 0.5 x 60 = 30, 1 / 0.02 = 50, 0.1 x 60 =
    // 6. Steps of 1/60 and 0.02 have no exact float form, so their sum can miss the duration
    // slightly, yet completion must still fall on that very frame.
    const Case cases[] = {
        {0.25f, 1.0f / 64.0f, 16}, {0.5f, 1.0f / 60.0f, 30}, {1.0f, 0.02f, 50}, {0.1f, 1.0f / 60.0f, 6}};
    for (const Case& c : cases)
    {
        x = -1.7f; // -1.7 + (0.7 - -1.7) x 1 is not 0.7 in floats: the end must be set, not computed
        completeFrames.clear();
        // The frame counter runs on from one case to the next, so the expected frame is relative:
        // the n-th tick from here is frame first + n - 1.
        const std::uint64_t first = Time::FrameCount() + 1;
        Tween t = FloatTween(0.7f, c.duration).SetEase(Ease::InOutSine);
        Tick(c.frames - 1, c.dt);
        EXPECT_TRUE(t.IsActive());
        EXPECT_NE(x, 0.7f);
        EXPECT_TRUE(completeFrames.empty());
        Tick(1, c.dt);
        EXPECT_EQ(x, 0.7f) << "duration " << c.duration;
        EXPECT_EQ(completeFrames, (std::vector<std::uint64_t>{first + c.frames - 1}));
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenValueTest, ElapsedAccumulatesAndEasingShapesTheWay)
{
    Tween linear = FloatTween(1.0f, 0.25f).SetEase(Ease::Linear);
    float y = 0.0f;
    Tweens::To(
        nullptr, [&y] { return y; }, [&y](float v) { y = v; }, 1.0f, 0.25f)
        .SetEase(Ease::InQuad);
    // Eight of 16 frames is t = 0.5, where Linear gives 0.5 and InQuad gives 0.5 x 0.5 = 0.25.
    Tick(8);
    EXPECT_EQ(linear.Elapsed(), 0.125f);
    EXPECT_EQ(linear.Duration(), 0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.25f);
}

TEST_F(TweenValueTest, DefaultEaseIsOutQuadAndAKeyframedCurveCanReplaceIt)
{
    FloatTween(1.0f, 0.25f);
    float y = 0.0f;
    // Any function from t to progress can serve as the ease. This one is a step: after 4 ticks t =
    // 0.25 gives 0, and after 8 ticks t = 0.5 is no longer below 0.5, so y jumps straight to 2
    // while the tween is only half done.
    Tweens::To(
        nullptr, [&y] { return y; }, [&y](float v) { y = v; }, 2.0f, 0.25f)
        .SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
    Tick(4);
    EXPECT_FLOAT_EQ(x, 0.4375f); // t (2 - t) at t = 1/4
    EXPECT_EQ(y, 0.0f);
    Tick(4);
    EXPECT_EQ(y, 2.0f);
}

TEST_F(TweenValueTest, GenericTweensDriveVectorsAndColours)
{
    Vector2 v(1.0f, 2.0f);
    Vector4 colour(1.0f, 1.0f, 1.0f, 1.0f);
    Tweens::To(
        nullptr, [&v] { return v; }, [&v](Vector2 n) { v = n; }, Vector2(3.0f, -2.0f), 0.25f)
        .SetEase(Ease::Linear);
    Tweens::To(
        nullptr, [&colour] { return colour; }, [&colour](Vector4 c) { colour = c; },
        Vector4(1.0f, 0.0f, 0.5f, 0.0f), 0.5f)
        .SetEase(Ease::Linear);
    // After 0.125 s the vector tween is half done: x = 1 + 2 x 0.5 = 2 and y = 2 - 4 x 0.5 = 0.
    // The colour takes twice as long and is a quarter done, so its alpha is 1 - 0.25 = 0.75.
    Tick(8);
    EXPECT_FLOAT_EQ(v.x, 2.0f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(colour.a, 0.75f);
    Tick(24);
    EXPECT_EQ(v, Vector2(3.0f, -2.0f));
    EXPECT_EQ(colour, Vector4(1.0f, 0.0f, 0.5f, 0.0f));
}

TEST_F(TweenValueTest, DelayStartsTheTweenLaterAndOnStartFiresWhenItRunsOut)
{
    // The delay is 8 frames and the tween 16, so completion is due on frame 24. While the delay
    // runs, the tween counts as playing but its elapsed time stays at zero.
    Tween t = FloatTween(1.0f, 0.25f).SetEase(Ease::Linear).SetDelay(0.125f);
    Tick(7);
    EXPECT_TRUE(startFrames.empty());
    EXPECT_EQ(t.Elapsed(), 0.0f);
    EXPECT_TRUE(t.IsPlaying());
    // The eighth step uses up the delay exactly. OnStart fires with no time left over, so x does
    // not move until the ninth step.
    Tick();
    EXPECT_EQ(startFrames, (std::vector<std::uint64_t>{8}));
    EXPECT_EQ(x, 0.0f);
    Tick();
    EXPECT_FLOAT_EQ(x, 1.0f / 16.0f);
    Tick(15);
    EXPECT_EQ(completeFrames, (std::vector<std::uint64_t>{24}));
    EXPECT_EQ(startFrames.size(), 1u);
}

TEST_F(TweenValueTest, TheStepThatEndsADelayCarriesItsLeftoverIntoTheTween)
{
    // A delay of 0.1 s is 6.4 frames, so it ends inside the seventh step. Delay and tween together
    // last 0.35 s, or 22.4 frames, which puts completion on frame 23.
    FloatTween(1.0f, 0.25f).SetEase(Ease::Linear).SetDelay(0.1f);
    Tick(6); // 0.09375 s
    EXPECT_TRUE(startFrames.empty());
    Tick(); // 0.109375 s: 0.009375 s into the tween
    EXPECT_EQ(startFrames, (std::vector<std::uint64_t>{7}));
    // The expected value is 0.0375. This check is what pins the carry-over: dropping the leftover
    // would leave x at 0 here but still complete on frame 7 + 16 = 23.
    EXPECT_NEAR(x, 0.009375f / 0.25f, 1e-6f);
    Tick(15); // 0.34375 s
    EXPECT_TRUE(completeFrames.empty());
    Tick(); // 0.359375 s >= 0.35 s
    EXPECT_EQ(completeFrames, (std::vector<std::uint64_t>{23}));
}

TEST_F(TweenValueTest, UnscaledTweensRunWhileTheTimeScaleIsZero)
{
    Time::SetTimeScale(0.0f);
    float scaled = 0.0f;
    Tweens::To(
        nullptr, [&scaled] { return scaled; }, [&scaled](float v) { scaled = v; }, 1.0f, 0.25f);
    // SetUpdate(true) puts a tween or a delayed call on unscaled time. Each has a twin without it,
    // which must stand still while the scale is zero.
    FloatTween(1.0f, 0.25f).SetUpdate(true);
    bool called = false;
    Tweens::DelayedCall(0.125f, [&called] { called = true; });
    bool calledUnscaled = false;
    Tweens::DelayedCall(0.125f, [&calledUnscaled] { calledUnscaled = true; }).SetUpdate(true);
    Tick(16);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(completeFrames, (std::vector<std::uint64_t>{16}));
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FALSE(called);
    EXPECT_TRUE(calledUnscaled);
    Time::SetTimeScale(1.0f);
    // The frames at zero scale added nothing to the scaled tween, so it needs its full 16 frames
    // from here.
    Tick(16);
    EXPECT_EQ(scaled, 1.0f);
    EXPECT_TRUE(called);
}

TEST_F(TweenValueTest, DelayedCallFiresOnceInTheStepItIsDue)
{
    std::vector<std::uint64_t> calls;
    Tween t = Tweens::DelayedCall(0.25f, [&calls] { calls.push_back(Time::FrameCount()); });
    // The call is due on frame 16. Ticking on to frame 40 shows that it does not repeat.
    Tick(40);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{16}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenValueTest, ATweenMadeInUpdateAdvancesInThatFramesTweenStep)
{
    auto* s = world->CreateGameObject("s")->AddComponent<Starter>();
    Tick();
    // The value has moved in the very frame whose Update made the tween, so the tween step must
    // come after the component updates. The creation frame therefore counts as the first of the
    // 16.
    EXPECT_FLOAT_EQ(s->value, 1.0f / 16.0f);
    Tick(15);
    EXPECT_EQ(s->value, 1.0f);
}

TEST_F(TweenValueTest, ATweenMadeInsideATweenCallbackFirstAdvancesInTheNextFrame)
{
    float y = 0.0f;
    std::uint64_t secondStart = 0;
    FloatTween(1.0f, 0.25f)
        .OnComplete(
            [&]
            {
                Tweens::To(
                    nullptr, [&y] { return y; }, [&y](float v) { y = v; }, 1.0f, 0.25f)
                    .SetEase(Ease::Linear)
                    .OnStart([&secondStart] { secondStart = Time::FrameCount(); });
            });
    // Frame 16 completes the first tween and makes the second from inside the running step. The
    // new one must not advance in that same step, so y is untouched and secondStart keeps 0, a
    // number no ticked frame has.
    Tick(16);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(secondStart, 0u);
    Tick();
    EXPECT_EQ(secondStart, 17u);
    EXPECT_FLOAT_EQ(y, 1.0f / 16.0f);
    Tick(15);
    EXPECT_EQ(y, 1.0f);
}

TEST_F(TweenValueTest, RelativeEndIsAnOffsetFromTheValueAtTheStart)
{
    x = 2.0f;
    Tween t = FloatTween(0.5f, 0.25f).SetRelative().SetDelay(0.125f);
    x = 10.0f; // the start is read when the delay runs out
    // Eight frames of delay and 16 of tween. The end is 10 + 0.5 = 10.5; reading the start at
    // creation would have given 2.5.
    Tick(24);
    EXPECT_EQ(x, 10.5f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenValueTest, FromJumpsToTheGivenValueAtOnceAndEndsOnTheCurrentOne)
{
    x = 5.0f;
    // From swaps the direction: x jumps to 1 now and the tween ends on the 5 it held before. The
    // end of 0 given to FloatTween plays no part. Half way, x = 1 + 4 x 0.5 = 3.
    FloatTween(0.0f, 0.25f).SetEase(Ease::Linear).From(1.0f);
    EXPECT_EQ(x, 1.0f);
    Tick(8);
    EXPECT_FLOAT_EQ(x, 3.0f);
    Tick(8);
    EXPECT_EQ(x, 5.0f);

    Vector3 v(1.0f, 1.0f, 1.0f);
    // With no argument, From starts at the end value given to To, here (9, 9, 9), and runs back to
    // the current (1, 1, 1).
    Tweens::To(
        nullptr, [&v] { return v; }, [&v](Vector3 n) { v = n; }, Vector3(9.0f), 0.25f)
        .From();
    EXPECT_EQ(v, Vector3(9.0f));
    // The true flag makes the start an offset from the current value: 5 - 2 = 3.
    Tweens::To(
        nullptr, [this] { return x; }, [this](float n) { x = n; }, 0.0f, 0.25f)
        .From(-2.0f, true);
    EXPECT_EQ(x, 3.0f);
    Tick(16);
    EXPECT_EQ(v, Vector3(1.0f));
    EXPECT_EQ(x, 5.0f);
}

TEST_F(TweenValueTest, FromWithAValueOfTheWrongShapeIsRefusedAndLogged)
{
    x = 5.0f;
    // A Vector2 cannot start a float tween. The refusal leaves x alone and logs one error, and the
    // tween carries on as an ordinary one towards its own end of 0.
    FloatTween(0.0f, 0.25f).From(Vector2(1.0f, 1.0f));
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(log.ErrorCount(), 1u);
    Tick(16);
    EXPECT_EQ(x, 0.0f);
}

TEST_F(TweenValueTest, RestartLoopsReplayAndYoyoLoopsComeBack)
{
    float y = 0.0f;
    Tween restart = FloatTween(1.0f, 0.25f).SetEase(Ease::Linear).SetLoops(2);
    Tween yoyo = Tweens::To(
                     nullptr, [&y] { return y; }, [&y](float v) { y = v; }, 1.0f, 0.25f)
                     .SetEase(Ease::Linear)
                     .SetLoops(2, LoopType::Yoyo);
    // Duration covers all loops, 2 x 0.25 s, unless false asks for a single one. Elapsed follows
    // the same convention below.
    EXPECT_EQ(restart.Duration(), 0.5f);
    EXPECT_EQ(restart.Duration(false), 0.25f);
    // At 24 frames both tweens are half way through their second loop. Restart is climbing again
    // from 0 and yoyo is coming back from 1, so both read 0.5 and only the ends tell them apart.
    Tick(24);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_EQ(restart.CompletedLoops(), 1);
    EXPECT_EQ(restart.Elapsed(false), 0.125f);
    EXPECT_TRUE(completeFrames.empty());
    Tick(8);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(completeFrames, (std::vector<std::uint64_t>{32}));
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(TweenValueTest, EndlessLoopsRunUntilKilledAndCompletingEndsTheCurrentLoop)
{
    Tween t = FloatTween(1.0f, 0.25f).SetEase(Ease::Linear).SetLoops(-1);
    EXPECT_TRUE(std::isinf(t.Duration()));
    // Four seconds hold 16 loops of 0.25 s, and 8 more frames reach the middle of the next one.
    Tick(64 * 4 + 8);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(t.CompletedLoops(), 16);
    EXPECT_FLOAT_EQ(x, 0.5f);
    // Kill(true) completes the tween before ending it: x takes the end value and OnComplete fires,
    // which these endless loops had not done by themselves.
    t.Kill(true);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(completeFrames.size(), 1u);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenValueTest, PauseHoldsTheTweenAndPlayResumesIt)
{
    Tween t = FloatTween(1.0f, 0.25f).SetEase(Ease::Linear);
    Tick(4);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // Paused frames do not count towards the duration, so the 16 playing frames are 4 before the
    // pause and 12 after it, and completion moves from frame 16 to 26.
    Tick(10);
    EXPECT_FLOAT_EQ(x, 0.25f);
    t.Play();
    Tick(12);
    EXPECT_EQ(completeFrames, (std::vector<std::uint64_t>{26}));
}

TEST_F(TweenValueTest, ZeroDurationTweenSetsTheEndInItsFirstStep)
{
    x = 3.0f;
    FloatTween(-1.0f, 0.0f);
    // Even with no duration, nothing is written at creation. The start, the end value and the
    // completion all come in the first step.
    EXPECT_EQ(x, 3.0f);
    Tick();
    EXPECT_EQ(x, -1.0f);
    EXPECT_EQ(startFrames, (std::vector<std::uint64_t>{1}));
    EXPECT_EQ(completeFrames, (std::vector<std::uint64_t>{1}));
}

TEST_F(TweenValueTest, AHandleToAFinishedTweenIsInertEvenWhenItsRecordIsReused)
{
    Tween old = FloatTween(1.0f, 0.0f);
    Tick();
    ASSERT_FALSE(old.IsActive());
    float y = 0.0f;
    Tween fresh = Tweens::To(
        nullptr, [&y] { return y; }, [&y](float v) { y = v; }, 1.0f, 0.25f);
    EXPECT_EQ(world->GetService<Engine::TweenManager>().PoolSize(), 1u); // the same record serves the new tween
    // None of these calls through the stale handle may reach the new tween in the shared record. A
    // leaked Kill or Pause would stop it, and a leaked delay of 10 s would keep y from reaching 1
    // in 16 frames.
    old.Kill();
    old.Pause();
    old.SetDelay(10.0f);
    EXPECT_TRUE(fresh.IsPlaying());
    Tick(16);
    EXPECT_EQ(y, 1.0f);
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenValueTest, AHandleFromAnEarlierWorldIsInert)
{
    Tween old = Tweens::DelayedCall(1.0f, [] {});
    // Resetting first destroys the old world before the new one is built. A plain assignment would
    // build the new world while the old one still existed.
    world.reset();
    world = std::make_unique<World>();
    bool fired = false;
    Tween fresh = Tweens::DelayedCall(0.0f, [&fired] { fired = true; });
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
    Tick();
    EXPECT_TRUE(fired);
}

TEST_F(TweenValueTest, InvalidInputIsLoggedAndYieldsAnInertHandle)
{
    // An empty getter leaves nothing to read a start value from, so no tween is made. The error
    // count is checked before the NaN case below so that it covers this call alone.
    Tween t = Tweens::To(
        nullptr, std::function<float()>(), [](float) {}, 1.0f, 0.25f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log.ErrorCount(), 1u);
    // A non-finite duration is treated as zero.
    FloatTween(2.0f, std::numeric_limits<float>::quiet_NaN());
    Tick();
    EXPECT_EQ(x, 2.0f);
}

TEST_F(TweenValueTest, ThousandsOfTweensFinishOnTimeAndTheirRecordsAreReused)
{
    std::vector<float> values(3000, 0.0f);
    int completed = 0;
    // The second round ends on 2 instead of 1, so values left over from round one would be
    // noticed. The pool must still hold 3000 records after 6000 tweens.
    for (int round = 0; round < 2; ++round)
    {
        // The lambdas keep references to the elements, so values must not be resized while the
        // tweens run.
        for (float& v : values)
            Tweens::To(
                nullptr, [&v] { return v; }, [&v](float n) { v = n; }, round + 1.0f, 0.25f)
                .OnComplete([&completed] { ++completed; });
        EXPECT_EQ(world->GetService<Engine::TweenManager>().ActiveCount(), values.size());
        Tick(16);
        EXPECT_EQ(completed, 3000 * (round + 1));
        for (float v : values)
            ASSERT_EQ(v, round + 1.0f);
    }
    EXPECT_EQ(world->GetService<Engine::TweenManager>().PoolSize(), values.size());
    EXPECT_EQ(world->GetService<Engine::TweenManager>().ActiveCount(), 0u);
}

TEST_F(TweenValueTest, ATweenKilledAfterItsTurnInAStepLeavesTheTweensReusingItsRecordOnTime)
{
    // The victim has already advanced in frame 2 when the later call kills it; the two tweens
    // made after that frame take the two freed records, and each must advance once a frame.
    float y = 0.0f;
    Tween victim = Tweens::To(
        nullptr, [&y] { return y; }, [&y](float v) { y = v; }, 1.0f, 1.0f);
    Tweens::DelayedCall(2.0f * Dt, [&victim] { victim.Kill(); });
    Tick(2);
    ASSERT_FALSE(victim.IsActive());
    Tween first = FloatTween(1.0f, 0.25f).SetEase(Ease::Linear);
    Tween second = FloatTween(1.0f, 0.25f).SetEase(Ease::Linear);
    EXPECT_EQ(world->GetService<Engine::TweenManager>().PoolSize(), 2u);
    Tick();
    // A tween skipped in this step would read 0 here, and one advanced twice would read 2 x Dt.
    EXPECT_EQ(first.Elapsed(), Dt);
    EXPECT_EQ(second.Elapsed(), Dt);
    Tick(15);
    EXPECT_EQ(completeFrames, (std::vector<std::uint64_t>{18, 18}));
    EXPECT_EQ(world->GetService<Engine::TweenManager>().ActiveCount(), 0u);
}

TEST_F(TweenValueTest, ATweenMakingThousandsOfTweensFromItsCallbackKeepsRunningOnTime)
{
    // Enough new tweens in one callback to grow the pool several times over while the step is
    // walking it; the maker and the made both keep their timing.
    std::vector<std::uint64_t> fired;
    bool made = false;
    Tween maker = FloatTween(1.0f, 0.25f).SetEase(Ease::Linear).SetDelay(0.125f);
    maker.OnUpdate(
        [&made, &fired]
        {
            // OnUpdate runs on every advance of the maker, so the flag limits the burst to its
            // first call, on frame 8 when the delay ends.
            if (made)
                return;
            made = true;
            for (int i = 0; i < 3000; ++i)
                Tweens::DelayedCall(0.5f, [&fired] { fired.push_back(Time::FrameCount()); });
        });
    Tick(8);
    ASSERT_TRUE(made);
    EXPECT_EQ(startFrames, (std::vector<std::uint64_t>{8}));
    EXPECT_EQ(world->GetService<Engine::TweenManager>().ActiveCount(), 3001u);
    Tick(8);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Tick(8);
    EXPECT_EQ(completeFrames, (std::vector<std::uint64_t>{24}));
    EXPECT_TRUE(fired.empty());
    Tick(16); // made in frame 8's step, they first advance in frame 9: 0.5 s later is frame 40
    EXPECT_EQ(fired, std::vector<std::uint64_t>(3000, 40));
    EXPECT_EQ(world->GetService<Engine::TweenManager>().ActiveCount(), 0u);
}
