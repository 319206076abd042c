/*
 * Checks the direction arrow and the flying score numbers of the player's worm. A score change on
 * the pawn reaches its PlayerDeltaScoreEffect, which takes a DeltaScoreVisual from the pool made
 * in SetUp and shows it in the next direction; the number returns to the pool when its lifetime
 * ends. A loss is shown at once, while gains that follow closely on another are summed and shown
 * later. The checks are timed by counted ticks, so they depend on the frame length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Core/Transform.h"
#include "engine/UI/Label.h"
#include "game/Playground/Pawn/WormPlayerIndications.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/UI/Playground/DeltaScoreVisual.h"
#include "game/UI/Playground/PlayerDeltaScoreEffect.h"
#include "tests/game/Playground/Visuals/VisualsFixture.h"

namespace
{

using namespace NemoraTest;
using Nemora::DeltaScoreVisual;
using Nemora::Pawn;
using Nemora::PlayerDeltaScoreEffect;
using Nemora::WormPlayerIndications;

class PlayerIndicationsTest : public VisualsTest
{
protected:
    void SetUp() override
    {
        using Policy = Corvant::TheObjectPool::Pool::ResizePolicy;
        // The pool starts with four numbers and has to be able to grow, since one test shows nine
        // without a tick between them.
        BuildArena(*world, 0, {{PlayerDeltaScoreEffect::PoolTag, {DeltaScoreVisual::Template()}, 4, Policy::GROW}});
    }
    // The player's worm (a player controller, held still: it does not steer).
    Pawn* Player(int id = 0) { return Worm(*MakeController<Nemora::PlayerController>("Player"), id); }
    static Engine::GameObject* Arrow(const Pawn& p) { return p.PIndications->MoveArrow.Get(); }
    static float HeadingOf(const Engine::Transform& t)
    {
        // The object's own +y axis is turned into the world, and negating x makes left positive:
        // (-1, 0) gives 90 and (1, 0) gives -90.
        const Engine::Vector3 up = t.Rotation() * Engine::Vector3(0.0f, 1.0f, 0.0f);
        return glm::degrees(std::atan2(-up.x, up.y));
    }
    // The texts of the numbers on show, sorted.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> out;
        // Passing false leaves out inactive objects, so numbers resting in the pool are not
        // counted.
        for (DeltaScoreVisual* v : world->FindObjectsOfType<DeltaScoreVisual>(false))
            out.push_back(v->Label->Text());
        // '+' sorts before '-', so gains come first whatever order the objects are found in.
        std::sort(out.begin(), out.end());
        return out;
    }
    using Texts = std::vector<std::string>;
};

TEST_F(PlayerIndicationsTest, OnlyThePlayersWormKeepsItsIndications)
{
    Pawn* mine = Player();
    Pawn* theirs = Worm(*MakeController("AI"), 1);
    Tick();
    EXPECT_TRUE(mine->PIndications);
    EXPECT_FALSE(theirs->PIndications) << "a computer worm has neither arrow nor numbers";
    EXPECT_TRUE(world->FindObjectsOfType<PlayerDeltaScoreEffect>(true).size() == 1u);
}

TEST_F(PlayerIndicationsTest, TheArrowPointsWhereTheStickPointsAndHidesWhileItIsReleased)
{
    Pawn* p = Player();
    Tick();
    EXPECT_FALSE(Arrow(*p)->ActiveSelf()) << "no direction yet";
    p->Move->SetEnabled(true);
    struct Case
    {
        Engine::Vector2 direction;
        float heading; // degrees, anticlockwise from +y
    };
    for (const Case& c : {Case{{1.0f, 0.0f}, -90.0f}, Case{{0.0f, -1.0f}, 180.0f}, Case{{-0.6f, 0.8f}, 36.8699f}})
    {
        // The direction is written straight to Move; the held controller does not overwrite it, so
        // no stick is needed.
        p->Move->CurrentDirection = c.direction;
        Tick();
        EXPECT_TRUE(Arrow(*p)->ActiveSelf());
        const float h = HeadingOf(p->PIndications->transform());
        // The remainder takes out full turns, so a heading of -180 is accepted for 180.
        EXPECT_NEAR(std::remainder(h - c.heading, 360.0f), 0.0f, 1e-3f) << c.direction.x << "," << c.direction.y;
    }
    const float kept = HeadingOf(p->PIndications->transform());
    p->Move->CurrentDirection = Engine::Vector2(0.0f);
    Tick(5);
    EXPECT_FALSE(Arrow(*p)->ActiveSelf());
    EXPECT_NEAR(HeadingOf(p->PIndications->transform()), kept, 1e-4f) << "the last heading stays";
    const Engine::Vector3 head = p->Head->transform().Position();
    EXPECT_NEAR(glm::length(p->PIndications->transform().Position() - head), 0.0f, 1e-5f)
        << "the indications travel with the head";
}

TEST_F(PlayerIndicationsTest, QuickGainsAreSummedIntoOneNumberAndLossesShowAtOnce)
{
    Pawn* p = Player();
    Tick(20); // more than 0.2 s after the scene loaded
    constexpr float Step = 1.0f / 128.0f;
    p->UpdateScore(10);
    EXPECT_EQ(Shown(), (Texts{"+10"}));
    for (int i = 0; i < 9; ++i) // nine more within 0.1 s
    {
        Tick(1, Step);
        p->UpdateScore(10);
    }
    EXPECT_EQ(Shown(), (Texts{"+10"}));
    // The loss neither joins the pending sum nor brings it forward: the number shown later is 9 x
    // 10 = 90, not 85.
    p->UpdateScore(-5); // a loss in the middle of the summing
    EXPECT_EQ(Shown(), (Texts{"+10", "-"}));
    // 0.2 s after the second gain the sum is shown; the later scheduled runs find nothing.
    Tick(25 - 8, Step);
    EXPECT_EQ(Shown(), (Texts{"+10", "-"}));
    // At 1/128 s a step, 0.2 s is 25.6 steps, so the sum begun at step 1 is due at step 27. The
    // loop's 9 steps and the 17 after it stop at 26, and these two reach 28.
    Tick(2, Step);
    EXPECT_EQ(Shown(), (Texts{"+10", "+90", "-"}));
    Tick(20, Step);
    EXPECT_EQ(Shown(), (Texts{"+10", "+90", "-"}));
    // Three numbers were shown, "+10", "-" and "+90", and each took one direction; the gains
    // inside the sum took none of their own.
    EXPECT_EQ(p->PIndications->PDeltaScore->DirectionIndex, 3);

    // A score change of another worm's identifier shows nothing, even where the effect listens.
    Tick(128); // the numbers' lifetime ends
    EXPECT_TRUE(Shown().empty()) << "the pool took the numbers back";
    // The effect still listens, but the pawn's identifier is no longer the one it was set up with.
    // The 30 ticks below are 0.47 s, long enough for a delayed sum to have appeared.
    p->ID = 4;
    p->UpdateScore(10);
    p->UpdateScore(-10);
    Tick(30);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PlayerIndicationsTest, NumbersFlyOutInEightDirectionsInTurn)
{
    Pawn* p = Player();
    Tick();
    DeltaScoreVisual* probe = nullptr;
    for (int i = 0; i < 9; ++i)
    {
        p->UpdateScore(-1); // losses show at once
        auto shown = world->FindObjectsOfType<DeltaScoreVisual>(false);
        ASSERT_FALSE(shown.empty());
        probe = shown.front();
    }
    // The index keeps counting past 8; it is Direction that wraps it.
    EXPECT_EQ(p->PIndications->PDeltaScore->DirectionIndex, 9);
    ASSERT_NE(probe, nullptr);
    struct Case
    {
        int index;
        Engine::Vector2 direction;
    };
    const float r = std::sqrt(0.5f);
    // Each index turns 45 degrees further clockwise from +y, repeating after 8: index 13 acts as
    // 5, which is 225 degrees and so (-r, -r).
    for (const Case& c : {Case{0, {0, 1}}, Case{1, {r, r}}, Case{2, {1, 0}}, Case{4, {0, -1}}, Case{6, {-1, 0}},
                          Case{8, {0, 1}}, Case{13, {-r, -r}}})
    {
        const Engine::Vector3 d = probe->Direction(c.index);
        EXPECT_NEAR(d.x, c.direction.x, 1e-5f) << c.index;
        EXPECT_NEAR(d.y, c.direction.y, 1e-5f) << c.index;
    }
}

TEST_F(PlayerIndicationsTest, AGainGrowsAndFliesThenFadesAndALossShrinksFliesAndFadesTogether)
{
    Player();
    Tick();
    Engine::GameObject* go = Corvant::TheObjectPool::Get(PlayerDeltaScoreEffect::PoolTag, true);
    ASSERT_NE(go, nullptr);
    DeltaScoreVisual* v = go->GetComponent<DeltaScoreVisual>();
    // Only this inner transform is animated; the outer one keeps the scale of 0.015, so an inner
    // offset of 140 is 140 x 0.015 = 2.1 units outside.
    Engine::Transform& inner = v->TweenTransform->transform();

    v->Show(1234.0f, 2); // direction 2: to the right
    EXPECT_EQ(v->Label->Text(), "+1234");
    EXPECT_EQ(v->Label->FontSize(), 44.0f);
    EXPECT_EQ(v->Label->GetColor(), v->GreenColor);
    EXPECT_EQ(go->transform().LocalScale(), Engine::Vector3(0.015f));
    EXPECT_EQ(inner.LocalScale(), Engine::Vector3(0.0f));
    EXPECT_EQ(inner.LocalPosition(), Engine::Vector3(0.0f, 50.0f, 0.0f));
    Tick(52); // 0.8125 s
    EXPECT_NEAR(inner.LocalScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(inner.LocalPosition().x, 140.0f, 1e-3f);
    EXPECT_NEAR(inner.LocalPosition().y, 0.0f, 1e-3f);
    EXPECT_GT(v->Label->Alpha(), 0.9f) << "the fade only begins when the growth ends";
    // That makes 78 ticks, or 1.22 s: growth and flight were over by tick 52, and the fade runs
    // after them.
    Tick(26);
    EXPECT_NEAR(v->Label->Alpha(), 0.0f, 1e-5f);

    // A fresh number from the pool: the first one's lifetime would end in the middle of this one.
    go = Corvant::TheObjectPool::Get(PlayerDeltaScoreEffect::PoolTag, true);
    ASSERT_NE(go, nullptr);
    v = go->GetComponent<DeltaScoreVisual>();
    Engine::Transform& inner2 = v->TweenTransform->transform();
    v->Show(-30.0f, 0);
    EXPECT_EQ(v->Label->Text(), "-") << "a loss shows the sign alone";
    EXPECT_EQ(v->Label->FontSize(), 72.0f);
    EXPECT_EQ(v->Label->GetColor(), v->RedColor) << "opacity restored with the colour";
    EXPECT_EQ(inner2.LocalScale(), Engine::Vector3(1.0f));
    EXPECT_EQ(inner2.LocalPosition(), Engine::Vector3(0.0f));
    Tick(48); // 0.75 s: halfway through all three
    EXPECT_GT(inner2.LocalPosition().y, 0.0f);
    EXPECT_GT(v->Label->Alpha(), 0.0f);
    EXPECT_LT(v->Label->Alpha(), 1.0f);
    // If 0.75 s is halfway, the animations last 1.5 s, or 96 ticks; 48 + 50 = 98 is just past
    // their end.
    Tick(50);
    EXPECT_NEAR(inner2.LocalScale().x, 0.0f, 1e-5f);
    EXPECT_NEAR(inner2.LocalPosition().y, 140.0f, 1e-3f);
    EXPECT_NEAR(v->Label->Alpha(), 0.0f, 1e-5f);

    go->SetActive(false);
    EXPECT_EQ(inner2.LocalScale(), Engine::Vector3(0.0f)) << "a hidden number keeps nothing on show";
}

} // namespace
