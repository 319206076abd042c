/*
 * Builds sequences from small tweens and checks both the values written and the order and frame of
 * the callbacks. Part makes a tween that reports its start and end through Note, Noter does the
 * same for other callbacks, and both write to one journal that the tests compare as a whole.
 * Tick(n) advances n frames of 1/64 s, so 0.25 s is 16 frames and an entry such as "a.end@16" can
 * be worked out from the durations. A piece that starts at time zero reports frame 1, the first
 * step that reaches it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Time.h"
#include "engine/Tween/Tweens.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Engine;

namespace
{
// The tweened floats and the journal are members because the tween lambdas refer to them across
// many frames.
class SequenceTest : public EngineTest::WorldTest
{
  protected:
    // A linear tween of `value` to `end`, journaling "<name>.start@frame" and "<name>.end@frame".
    Tween Part(const std::string& name, float& value, float end, float duration)
    {
        // The null target ties the tween to no object's lifetime. `value` is captured by
        // reference, so it must outlive the tween, while `name` is copied because the argument may
        // be a temporary.
        return Tweens::To(
                   nullptr, [&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { Note(name + ".start"); })
            .OnComplete([this, name] { Note(name + ".end"); });
    }
    std::function<void()> Noter(const std::string& what)
    {
        // The frame number is read when the returned function runs, not when it is made.
        return [this, what] { Note(what); };
    }
    void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(Time::FrameCount())); }

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;
} // namespace

// Both pieces drive x, and b must read its start value when its turn comes. Half way through b, x
// is 2, the middle of 1 and 3; a start value read at build time would give 1.5.
TEST_F(SequenceTest, AppendedTweensRunOneAfterAnotherFromWhereThePreviousLeftTheValue)
{
    Sequence s = Tweens::Sequence()
                     .Append(Part("a", x, 1.0f, 0.25f))
                     .Append(Part("b", x, 3.0f, 0.25f))
                     .OnComplete(Noter("seq.end"));
    EXPECT_EQ(s.Duration(), 0.5f);
    Tick(16);
    EXPECT_EQ(x, 1.0f);
    Tick(8);
    EXPECT_FLOAT_EQ(x, 2.0f);
    Tick(8);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(journal, (Journal{"a.start@1", "a.end@16", "b.start@16", "b.end@32", "seq.end@32"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinRunsAlongsideAndInsertStartsAtItsTime)
{
    // Join starts b together with a, at 0, and Insert puts c at 0.125 s, frame 8. The length is
    // the latest end among the pieces, b's 0.5 s, and not the sum of their durations.
    Sequence s = Tweens::Sequence()
                     .Append(Part("a", x, 1.0f, 0.25f))
                     .Join(Part("b", y, 1.0f, 0.5f))
                     .Insert(0.125f, Part("c", z, 1.0f, 0.125f))
                     .OnComplete(Noter("seq.end"));
    EXPECT_EQ(s.Duration(), 0.5f);
    Tick(32);
    // Pieces that end in the same step complete in timeline order (by start).
    EXPECT_EQ(journal, (Journal{"a.start@1", "b.start@1", "c.start@8", "a.end@16", "c.end@16", "b.end@32",
                                "seq.end@32"}));
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(z, 1.0f);
}

TEST_F(SequenceTest, IntervalsAndCallbacksTakeTheirPlaceOnTheTimeline)
{
    // The prepended 0.125 s shifts what is already placed, even the callback inserted at 0, which
    // therefore fires at frame 8. Then a takes frames 8 to 24, the interval lasts to 40 and b ends
    // at 48, or 0.75 s.
    Sequence s = Tweens::Sequence()
                     .InsertCallback(0.0f, Noter("cb0"))
                     .Append(Part("a", x, 1.0f, 0.25f))
                     .AppendInterval(0.25f)
                     .AppendCallback(Noter("cb1"))
                     .Append(Part("b", y, 1.0f, 0.125f))
                     .PrependInterval(0.125f);
    EXPECT_EQ(s.Duration(), 0.75f);
    Tick(48);
    EXPECT_EQ(journal, (Journal{"cb0@8", "a.start@8", "a.end@24", "cb1@40", "b.start@40", "b.end@48"}));
    EXPECT_FALSE(s.IsActive());
}

// The interval counts as the last appended piece, so b starts where it begins, at 0.25 s, and not
// with a or after the interval. The handle is dropped at once, yet the sequence plays on.
TEST_F(SequenceTest, JoinAfterAnIntervalStartsWithTheInterval)
{
    Tweens::Sequence()
        .Append(Part("a", x, 1.0f, 0.25f))
        .AppendInterval(0.25f)
        .Join(Part("b", y, 1.0f, 0.125f));
    Tick(32);
    EXPECT_EQ(journal, (Journal{"a.start@1", "a.end@16", "b.start@16", "b.end@24"}));
}

TEST_F(SequenceTest, OneLongStepStartsAndCompletesEveryPieceItCrossesInOrder)
{
    Sequence s = Tweens::Sequence();
    // Each piece adds 1 to the value it finds, so x reaches 3 only if each one completes before
    // the next reads its start.
    for (const char* name : {"a", "b", "c"})
        s.Append(Part(name, x, 1.0f, 0.05f).SetRelative());
    s.AppendCallback(Noter("cb"));
    // A single step of 0.25 s covers the whole 0.15 s timeline.
    world->Tick(0.25f);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(journal,
              (Journal{"a.start@1", "a.end@1", "b.start@1", "b.end@1", "c.start@1", "c.end@1", "cb@1"}));
}

TEST_F(SequenceTest, DelayEasingAndTimeBaseApplyToTheWhole)
{
    // With scaled time stopped, the sequence can move only because SetUpdate(true) puts it on
    // unscaled time.
    Time::SetTimeScale(0.0f);
    Tweens::Sequence()
        .Append(Part("a", x, 1.0f, 0.25f))
        .Append(Part("b", x, 2.0f, 0.25f))
        .SetDelay(0.125f)
        .SetEase(Ease::InQuad)
        .SetUpdate(true);
    // The delay of 0.125 s runs out at frame 8, and a starts in that same step.
    Tick(8);
    EXPECT_EQ(journal, (Journal{"a.start@8"}));
    Tick(16); // half way through the whole: eased to a quarter, the middle of a
    EXPECT_FLOAT_EQ(x, 0.5f);
    Tick(16);
    EXPECT_EQ(x, 2.0f);
}

// One loop takes 32 frames. Rewinding must restore x and y to the values they had before the first
// loop, or the second would have nothing to animate.
TEST_F(SequenceTest, RestartLoopsReplayFromTheStartValuesAndRefireCallbacks)
{
    Sequence s = Tweens::Sequence()
                     .Append(Part("a", x, 1.0f, 0.25f))
                     .AppendCallback(Noter("cb"))
                     .Append(Part("b", y, 1.0f, 0.25f))
                     .SetLoops(2);
    Tick(24);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Tick(8);
    EXPECT_EQ(x, 0.0f); // the first loop ended and the second begins: everything back at its start
    EXPECT_EQ(y, 0.0f);
    Tick(8);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.0f);
    Tick(24);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    // The end callbacks and the inserted callback fire in both loops, while the start callbacks of
    // a and b fire only in the first.
    EXPECT_EQ(journal, (Journal{"a.start@1", "a.end@16", "cb@16", "b.start@16", "b.end@32", "a.end@48",
                                "cb@48", "b.end@64"}));
    EXPECT_FALSE(s.IsActive());
}

// At frame 32 the values stay at their ends, unlike a restart loop. The second loop undoes b
// first, in frames 32 to 48, and then a, so the pieces unwind in reverse order.
TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards)
{
    Tweens::Sequence()
        .Append(Part("a", x, 1.0f, 0.25f))
        .Append(Part("b", y, 1.0f, 0.25f))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Noter("seq.end"));
    Tick(32);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    Tick(8);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_EQ(x, 1.0f);
    Tick(16);
    EXPECT_EQ(y, 0.0f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Tick(8);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(journal.back(), "seq.end@64");
}

TEST_F(SequenceTest, NestedSequencesPlayAsOnePiece)
{
    // The inner sequence takes up 0.25 s of the outer timeline, and its own pieces start at 0.25 s
    // and 0.375 s, which are frames 16 and 24.
    Sequence inner = Tweens::Sequence().Append(Part("a", x, 1.0f, 0.125f)).Append(Part("b", x, 2.0f, 0.125f));
    Tweens::Sequence().Append(Part("c", y, 1.0f, 0.25f)).Append(inner).OnComplete(Noter("seq.end"));
    Tick(32);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(journal, (Journal{"c.start@1", "c.end@16", "a.start@16", "a.end@24", "b.start@24", "b.end@32",
                                "seq.end@32"}));
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweensAndCompletingJumpsToTheEnd)
{
    Tween a = Part("a", x, 1.0f, 0.25f).OnKill(Noter("a.kill"));
    Tween b = Part("b", y, 1.0f, 0.25f).OnKill(Noter("b.kill"));
    Sequence s = Tweens::Sequence().Append(a).Append(b).OnKill(Noter("seq.kill"));
    Tick(4);
    s.Kill();
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    // The tweens die in timeline order, even b, which never started, and the sequence reports
    // last. No end is reported, since a plain kill does not complete anything.
    EXPECT_EQ(journal, (Journal{"a.start@1", "a.kill@4", "b.kill@4", "seq.kill@4"}));
    Tick(20);
    // Still the value after 4 of 16 frames: nothing drives x once the sequence is dead.
    EXPECT_FLOAT_EQ(x, 0.25f);

    journal.clear();
    Sequence t = Tweens::Sequence().Append(Part("c", x, 5.0f, 0.25f)).Append(Part("d", y, 5.0f, 0.25f));
    t.OnComplete(Noter("seq.end"));
    // Killed with completion before its first step, the sequence still runs both pieces through
    // start and end in order, all within frame 24.
    t.Kill(true);
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(y, 5.0f);
    EXPECT_EQ(journal, (Journal{"c.start@24", "c.end@24", "d.start@24", "d.end@24", "seq.end@24"}));
}

TEST_F(SequenceTest, ATweenInASequenceIsDrivenByItAndCanStillBeKilledAlone)
{
    Tween a = Part("a", x, 1.0f, 0.25f);
    Tween b = Part("b", y, 1.0f, 0.25f);
    // Join on an empty sequence starts at 0, so a and b run side by side.
    Sequence s = Tweens::Sequence().Join(a).Join(b);
    s.Pause();
    Tick(8);
    // A tween held by a paused sequence is not playing, though it is still active.
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(a.IsActive());
    EXPECT_EQ(x, 0.0f);
    s.Play();
    Tick(4);
    b.Kill();
    // Frame 12 of b never comes, so y stays at 4/16; a completes its 16 driven frames and the
    // sequence ends despite the dead piece.
    Tick(12);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.25f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, BuildingAfterTheStartOrWithAStartedTweenIsRefused)
{
    Tween running = Part("r", z, 1.0f, 1.0f);
    Sequence s = Tweens::Sequence().Append(Part("a", x, 1.0f, 0.25f));
    Tick();
    s.Append(Part("b", y, 1.0f, 0.25f));
    Tweens::Sequence().Append(running);
    // One error for appending to a sequence that has started and one for appending a tween that
    // has. Each refusal leaves the sequence's length alone and the tween running by itself.
    EXPECT_EQ(log.ErrorCount(), 2u);
    EXPECT_EQ(s.Duration(), 0.25f);
    Tick(16);
    EXPECT_EQ(y, 1.0f); // b ran on its own
    // The refused tween has had 17 frames of its 64, with no step lost or doubled.
    EXPECT_FLOAT_EQ(z, 17.0f / 64.0f);
}

TEST_F(SequenceTest, AnEmptySequenceCompletesInItsFirstStep)
{
    // With no length to play, start and completion both fire in frame 1.
    Tweens::Sequence().OnStart(Noter("start")).OnComplete(Noter("end"));
    Tick();
    EXPECT_EQ(journal, (Journal{"start@1", "end@1"}));
}

TEST_F(SequenceTest, AWaitingTweenAppendedAfterItsTurnInAStepIsDrivenOnlyByTheSequence)
{
    // The waiting tween has taken its turn in frame 1's step when the later call puts it in a
    // sequence; from then on only the sequence moves it (its delay becomes the wait before it),
    // a frame behind a twin left alone.
    Part("free", y, 1.0f, 0.25f).SetDelay(1.0f);
    Tween waiting = Part("w", x, 1.0f, 0.25f).SetDelay(1.0f);
    Sequence s;
    // The call is created after the waiting tween and so runs after it within the step. The
    // assignment to `s` keeps a handle for the checks below.
    Tweens::DelayedCall(0.0f, [&s, waiting] { s = Tweens::Sequence().Append(waiting).OnComplete([] {}); });
    Tick();
    ASSERT_TRUE(s.IsActive());
    // The tween's 1 s delay counts towards the length, together with its 0.25 s of motion.
    EXPECT_EQ(s.Duration(), 1.25f);
    Tick(63); // the sequence first advances in frame 2: its 1 s is reached in frame 65
    EXPECT_EQ(journal, (Journal{"free.start@64"}));
    Tick();
    EXPECT_EQ(journal, (Journal{"free.start@64", "w.start@65"}));
    Tick(16);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(journal, (Journal{"free.start@64", "w.start@65", "free.end@80", "w.end@81"}));
    EXPECT_FALSE(s.IsActive());
}
