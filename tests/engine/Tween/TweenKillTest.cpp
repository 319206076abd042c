/*
 * Checks how tweens end early: by handle, by target, by the death of the target, or all at once,
 * also from inside their own callbacks. Box is a component whose Fade tweens its own value, so it
 * serves both as target and as the thing observed. Callbacks append to a journal through Noter,
 * and the tests compare its order. The step order matters throughout: Update runs before the
 * tweens in a frame, and tweens run in the order they were made. Tick(n) advances n frames of 1/64
 * s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Time.h"
#include "engine/Tween/TweenManager.h"
#include "engine/Tween/Tweens.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Engine;

namespace
{
// A tween target that can destroy its own scene object during play.
class Box : public Component
{
  public:
    float value = 0.0f;
    // The default of -1 matches no frame, so a Box lives on unless a test sets this.
    int destroyAtFrame = -1;
    Tween Fade(float end, float duration)
    {
        // Both lambdas hold a bare `this`, so the tween must stop before the Box is freed; passing
        // the Box as target is what ties the two lifetimes together.
        return Tweens::To(
                   this, [this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    void Update() override
    {
        if (static_cast<int>(Time::FrameCount()) == destroyAtFrame)
            Destroy(&gameObject());
    }
};

class TweenKillTest : public EngineTest::WorldTest
{
  protected:
    // The Box belongs to its scene object in the world; the pointer is borrowed.
    Box* MakeBox(const char* name) { return world->CreateGameObject(name)->AddComponent<Box>(); }
    std::function<void()> Noter(const std::string& what)
    {
        return [this, what] { journal.push_back(what); };
    }
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;
} // namespace

TEST_F(TweenKillTest, KillByTargetStopsOnlyThatTargetsTweens)
{
    Box* a = MakeBox("a");
    Box* b = MakeBox("b");
    Transform& at = a->transform();
    a->Fade(1.0f, 0.25f).OnComplete(Noter("a.fade.end")).OnKill(Noter("a.fade.kill"));
    Tweens::Move(at, Vector3(4.0f, 0.0f, 0.0f), 0.25f).SetEase(Ease::Linear).OnKill(Noter("a.move.kill"));
    b->Fade(1.0f, 0.25f);
    Tick(8);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // A kill without completion fires only OnKill and leaves the value at 8/16.
    Tweens::Kill(a);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(at)); // the move's target is the scene object
    EXPECT_EQ(journal, (Journal{"a.fade.kill"}));
    Tick(8);
    EXPECT_FLOAT_EQ(a->value, 0.5f);
    EXPECT_EQ(b->value, 1.0f);
    EXPECT_EQ(at.Position().x, 4.0f);
    // The move ran to its natural end, so OnKill also fires after an ordinary completion.
    EXPECT_EQ(journal, (Journal{"a.fade.kill", "a.move.kill"}));
}

TEST_F(TweenKillTest, KillByTargetWithCompleteJumpsToTheEndAndFiresCompleteThenKill)
{
    Box* a = MakeBox("a");
    a->Fade(1.0f, 0.25f).OnComplete(Noter("fade.end")).OnKill(Noter("fade.kill"));
    a->Fade(0.0f, 1.0f).SetDelay(5.0f).OnStart(Noter("late.start")).OnComplete(Noter("late.end"));
    Tick(4);
    // Tweens complete in the order they were made: the first takes the value to 1, then the
    // second, still waiting out its 5 s delay, starts and takes it to 0.
    Tweens::Kill(a, true);
    EXPECT_EQ(journal, (Journal{"fade.end", "fade.kill", "late.start", "late.end"}));
    EXPECT_EQ(a->value, 0.0f); // the later tween completed last
    EXPECT_EQ(world->GetService<Engine::TweenManager>().ActiveCount(), 0u);
}

TEST_F(TweenKillTest, ATweenDiesWithItsTargetBeforeWritingAgain)
{
    Box* a = MakeBox("a");
    a->destroyAtFrame = 5;
    int writes = 0;
    Tween t = Tweens::To(
                  a, [] { return 0.0f; }, [&writes](float) { ++writes; }, 1.0f, 1.0f)
                  .OnKill(Noter("kill"))
                  .OnComplete(Noter("end"));
    Tick(4);
    // One write per frame so far, which makes the unchanged count below meaningful.
    ASSERT_EQ(writes, 4);
    Tick(); // Destroy in Update: the object reads as destroyed at once, its memory goes at the end
    EXPECT_EQ(writes, 4);
    EXPECT_FALSE(t.IsActive());
    // Death of the target counts as a kill and not as a completion, so "end" is missing.
    EXPECT_EQ(journal, (Journal{"kill"}));
    Tick(4);
    EXPECT_EQ(writes, 4);
    EXPECT_EQ(world->GetService<Engine::TweenManager>().ActiveCount(), 0u);
}

TEST_F(TweenKillTest, DestroyingAComponentKillsItsTweensButNotItsObjectsTransformTweens)
{
    Box* a = MakeBox("a");
    Transform& t = a->transform();
    a->Fade(1.0f, 0.25f).OnKill(Noter("fade.kill"));
    Tween move = Tweens::Move(t, Vector3(2.0f, 0.0f, 0.0f), 0.25f);
    Tick(2);
    // Only the component goes. The move targets the scene object, which lives on, so it finishes
    // its 16 frames.
    world->DestroyImmediate(a);
    EXPECT_EQ(journal, (Journal{"fade.kill"}));
    EXPECT_TRUE(move.IsActive());
    Tick(14);
    EXPECT_EQ(t.Position().x, 2.0f);
}

TEST_F(TweenKillTest, DestroyingASceneObjectKillsItsTweensAndThoseOfItsComponents)
{
    Box* a = MakeBox("a");
    Tween fade = a->Fade(1.0f, 1.0f);
    Tween move = Tweens::Move(a->transform(), Vector3(1.0f), 1.0f);
    Tick(2);
    // Both targets go at once: the fade's is the component, the move's is the object.
    world->DestroyImmediate(&a->gameObject());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(world->GetService<Engine::TweenManager>().ActiveCount(), 0u);
}

TEST_F(TweenKillTest, ATweenCanKillItselfFromItsOwnCallbacks)
{
    Box* a = MakeBox("a");
    // Declared before the assignment so that the callback can capture it by reference and see the
    // finished handle when it runs.
    Tween self;
    self = a->Fade(1.0f, 0.25f)
               .OnComplete(
                   [&]
                   {
                       journal.push_back("end");
                       self.Kill(true); // already complete: no second OnComplete
                   })
               .OnKill(Noter("kill"));
    Box* b = MakeBox("b");
    Tween other;
    other = b->Fade(1.0f, 0.25f)
                .OnUpdate(
                    [&]
                    {
                        if (b->value >= 0.5f)
                            other.Kill();
                    });
    Tick(20);
    EXPECT_EQ(journal, (Journal{"end", "kill"}));
    // At frame 8 the value is 8/16 and the tween kills itself from its update callback; the
    // remaining 12 frames change nothing.
    EXPECT_FLOAT_EQ(b->value, 0.5f);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenKillTest, KillingOtherTweensFromACallbackTakesEffectAtOnce)
{
    Box* a = MakeBox("a");
    Box* later = MakeBox("later");
    Box* earlier = MakeBox("earlier");
    // The order of creation is the point here: in frame 8 this tween steps first, then a's, whose
    // completion kills one tween on each side of it.
    Tween earlierTween = earlier->Fade(1.0f, 0.25f);
    a->Fade(1.0f, 0.125f)
        .OnComplete(
            [&]
            {
                Tweens::Kill(later);
                earlierTween.Kill(true);
            });
    later->Fade(1.0f, 0.25f).OnKill(Noter("later.kill"));
    Tick(8);
    EXPECT_EQ(journal, (Journal{"later.kill"}));
    EXPECT_FLOAT_EQ(later->value, 7.0f / 16.0f); // killed before its step in frame 8
    // Completed from the callback, it jumps from half way to its end value.
    EXPECT_EQ(earlier->value, 1.0f);
    EXPECT_EQ(world->GetService<Engine::TweenManager>().ActiveCount(), 0u);
}

TEST_F(TweenKillTest, CallbacksOfAKillByTargetMayStartNewTweensOnThatTarget)
{
    Box* a = MakeBox("a");
    // The replacement is made while the kill by target is still at work on the same target.
    a->Fade(1.0f, 1.0f).OnKill([&] { a->Fade(-1.0f, 0.25f).OnComplete(Noter("replacement.end")); });
    Tick(4);
    Tweens::Kill(a);
    EXPECT_TRUE(Tweens::IsTweening(a)); // the replacement made during the kill survives it
    Tick(16);
    EXPECT_EQ(a->value, -1.0f);
    EXPECT_EQ(journal, (Journal{"replacement.end"}));
}

TEST_F(TweenKillTest, ASequenceKilledByOneOfItsTweensStopsThere)
{
    Box* a = MakeBox("a");
    Sequence s;
    // The first piece's completion kills the sequence in the middle of its step at frame 8.
    s = Tweens::Sequence()
            .Append(a->Fade(1.0f, 0.125f).OnComplete([&] { s.Kill(); }))
            .Append(a->Fade(5.0f, 0.125f).OnStart(Noter("second.start")).OnKill(Noter("second.kill")))
            .OnComplete(Noter("seq.end"))
            .OnKill(Noter("seq.kill"));
    Tick(16);
    // The second piece never starts but still reports its kill, and "seq.end" is absent because
    // the sequence was cut off before its end.
    EXPECT_EQ(journal, (Journal{"second.kill", "seq.kill"}));
    EXPECT_EQ(a->value, 1.0f);
}

TEST_F(TweenKillTest, KillingTheTargetOfATweenInsideASequenceLeavesTheRestRunning)
{
    Box* a = MakeBox("a");
    Box* b = MakeBox("b");
    Sequence s = Tweens::Sequence().Append(a->Fade(1.0f, 0.25f)).Join(b->Fade(1.0f, 0.25f));
    Tick(4);
    // Only a's tween dies. The sequence keeps its timeline and completes at frame 16 with b.
    Destroy(&a->gameObject());
    Tick(12);
    EXPECT_EQ(b->value, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenKillTest, KillAllKillsEveryTween)
{
    Box* a = MakeBox("a");
    a->Fade(1.0f, 0.25f).OnKill(Noter("a"));
    Tweens::DelayedCall(1.0f, Noter("call")).OnKill(Noter("call.kill"));
    Tweens::Sequence().Append(Tweens::DelayedCall(0.5f, Noter("inner"))).OnKill(Noter("seq.kill"));
    Tick();
    Tweens::KillAll();
    // Kills are reported in the order the tweens were made, and "call" and "inner" are missing
    // because killing a delayed call does not run it.
    EXPECT_EQ(journal, (Journal{"a", "call.kill", "seq.kill"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    Tick(64);
    // Waiting 64 more frames, past both calls' times, shows that neither was left behind.
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(TweenKillTest, DelayedTweensWhoseTargetsDieMidDelayDieInThatFramesTweenStep)
{
    // Each target's destruction is requested in Update; the world frees it only at the end of the
    // frame, but its waiting tweens, paused or not, must already die in the tween step, before
    // the tweens made after them run.
    std::vector<std::string> frames;
    // Makes a callback that notes the frame in which it runs, not the one in which it was made.
    auto at = [&frames](const std::string& what)
    { return [&frames, what] { frames.push_back(what + "@" + std::to_string(Time::FrameCount())); }; };
    Box* a = MakeBox("a");
    Box* b = MakeBox("b");
    Box* c = MakeBox("c");
    a->destroyAtFrame = 5;
    b->destroyAtFrame = 5;
    a->Fade(1.0f, 0.25f).SetDelay(1.0f).OnStart(at("a.start")).OnKill(at("a.kill"));
    b->Fade(1.0f, 0.25f).SetDelay(1.0f).OnKill(at("b.kill")).Pause();
    Tween waiting = c->Fade(1.0f, 0.25f).SetDelay(1.0f).OnStart(at("c.start"));
    float later = 0.0f;
    // Made last, so its entry for frame 5 must come after the two kills.
    Tweens::To(
        nullptr, [&later] { return later; }, [&later](float v) { later = v; }, 1.0f, 2.0f)
        .OnUpdate(
            [at]
            {
                if (Time::FrameCount() == 5)
                    at("later")();
            });
    Tick(4);
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(world->GetService<Engine::TweenManager>().ActiveCount(), 4u);
    Tick();
    EXPECT_EQ(frames, (std::vector<std::string>{"a.kill@5", "b.kill@5", "later@5"}));
    // Left over are c's waiting tween and this last one.
    EXPECT_EQ(world->GetService<Engine::TweenManager>().ActiveCount(), 2u);
    EXPECT_TRUE(waiting.IsActive());
    Tick(59); // the survivor's delay runs out at 1 s = frame 64, as if nothing had happened
    EXPECT_EQ(frames.back(), "c.start@64");
    // In the frame that ends the delay the tween starts but has not moved; the next step takes it
    // 1/64 s into 0.25 s, or 1/16 of the way.
    EXPECT_EQ(c->value, 0.0f);
    Tick();
    EXPECT_FLOAT_EQ(c->value, 1.0f / 16.0f);
}
