/*
 * Feeds scores to worms and checks what follows from them: segment count, scale, speed, turning
 * rate, colliders and score events. Length and scale only ever go up on a living worm, while the
 * turning rate follows the score both ways, so tests that need a clean start make a new controller
 * and worm. The last tests cover the template's tuning values and the skin shared by head and
 * body.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Physics/Physics2D.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "game/Configs/PawnSkin.h"
#include "game/Playground/Pawn/PawnVisual.h"
#include "game/Playground/Pawn/PawnVisualHead.h"
#include "tests/game/Playground/PawnFixture.h"

using namespace Nemora;
using Engine::Vector3;

namespace
{

class PawnGrowthTest : public NemoraTest::PawnTest
{
};

TEST_F(PawnGrowthTest, GrowthFollowsTheCurvesWithLengthHalvesToEven)
{
    Arena(0);
    struct Case
    {
        int score;
        int segments; // length value + 1; the length value rounds halves to even
        float scale;
        float rotation;
    };
    // For a score of 15 the length value is 1.5, which rounds to 2 and gives 3 segments; the scale
    // is 0.5 + 15 / 100 = 0.65 and the turning rate 1 + 15 / 10 = 2.5. Scores 15 and 25 both end
    // at 3 segments because halves go to the even number.
    const Case cases[] = {
        {5, 1, 0.55f, 1.5f},  // 0.5 -> 0
        {15, 3, 0.65f, 2.5f}, // 1.5 -> 2
        {25, 3, 0.75f, 3.5f}, // 2.5 -> 2
        {35, 5, 0.85f, 4.5f}, // 3.5 -> 4
        {44, 5, 0.94f, 5.4f}, // 4.4 -> 4
    };
    for (const Case& c : cases)
    {
        // Each case needs its own worm: one used again would add the scores up and keep the growth
        // of the case before.
        auto* ctrl = MakeController();
        Pawn* p = Worm(*ctrl);
        ASSERT_EQ(Segments(*p), 0) << "no start length, no segment";
        p->UpdateScore(c.score);
        EXPECT_EQ(Segments(*p), c.segments) << c.score;
        EXPECT_EQ(p->LastPartIndex, c.segments - 1) << c.score;
        EXPECT_NEAR(p->CurrentScale, c.scale, 1e-5f) << c.score;
        EXPECT_NEAR(p->Head->transform().LocalScale().x, c.scale, 1e-5f) << c.score;
        // Speed follows the scale, so a bigger worm also moves faster in proportion.
        EXPECT_NEAR(p->Move->Speed, c.scale * p->BaseSpeed, 1e-5f) << c.score;
        EXPECT_NEAR(p->Move->RotationSpeed, c.rotation, 1e-4f) << c.score;
        for (const auto& seg : p->Body)
        {
            EXPECT_NEAR(seg->transform().LocalScale().x, c.scale, 1e-5f);
            EXPECT_NEAR(seg->ParentOffset, c.scale * p->BodyPartParentOffsetCoef, 1e-5f);
        }
    }
}

TEST_F(PawnGrowthTest, ScoreEventsReportTheRequestedChangeAndTheFloorAtZero)
{
    Arena(0);
    auto* ctrl = MakeController();
    Pawn* p = Worm(*ctrl);
    std::vector<std::vector<int>> seen;
    // Records previous score, new score and change for each event, so the order and the number of
    // events can be checked too.
    p->EventOnScoreChange.Add([&](Pawn* who, int prev, int cur, int delta) {
        EXPECT_EQ(who, p);
        seen.push_back({prev, cur, delta});
    });
    p->UpdateScore(0);
    EXPECT_TRUE(seen.empty()) << "a change of 0 raises nothing";
    p->UpdateScore(5);
    p->UpdateScore(-10);
    ASSERT_EQ(seen.size(), 2u);
    // The event passes on the -10 that was asked for, although the score only fell by 5. A
    // listener that needs the real change has to take cur - prev.
    EXPECT_EQ(seen[1], (std::vector<int>{5, 0, -10}));
    EXPECT_EQ(p->Score(), 0);
    EXPECT_EQ(ctrl->CummulativeWormScore, 0) << "5 - 10 floors at 0, not -5";
}

TEST_F(PawnGrowthTest, ALivingWormNeverShrinksOnlyItsTurningRateFollows)
{
    Arena(0);
    auto* ctrl = MakeController();
    Pawn* p = Worm(*ctrl);
    p->UpdateScore(35);
    ASSERT_EQ(Segments(*p), 5);
    // The score drops to 5, which would give a new worm 1 segment and a scale of 0.55. This one
    // keeps 5 segments and 0.85, and only the turning rate falls to 1.5.
    p->UpdateScore(-30);
    EXPECT_EQ(Segments(*p), 5);
    EXPECT_NEAR(p->CurrentScale, 0.85f, 1e-5f) << "scale changes only with growth";
    EXPECT_NEAR(p->Move->RotationSpeed, 1.5f, 1e-4f);
}

TEST_F(PawnGrowthTest, OnlyEveryDividerthSegmentCollidesAndNewSegmentsIgnoreTheHead)
{
    Arena(0);
    auto* ctrl = MakeController();
    Pawn* p = Worm(*ctrl);
    p->UpdateScore(100); // length 10: 11 segments, of which 0, 5 and 10 collide
    const int n = Segments(*p);
    ASSERT_EQ(n, 11);
    auto& physics = world->GetService<Engine::Physics2D>();
    for (int i = 0; i < n; ++i)
    {
        const auto* c = p->Body[static_cast<std::size_t>(i)]->MyCollider.Get();
        // Disabled colliders are also checked against the head below, so the ignore rule does not
        // depend on whether a segment collides.
        EXPECT_EQ(c->Enabled(), i % 5 == 0) << i;
        EXPECT_TRUE(physics.IsIgnored(*p->Head->MyCollider, *c)) << i;
        // The coefficient shrinks towards the tail: 1/4 for the first segment and 1/14 for the
        // eleventh.
        EXPECT_FLOAT_EQ(p->Body[static_cast<std::size_t>(i)]->RotationCoef, 1.0f / static_cast<float>(4 + i)) << i;
    }
}

TEST_F(PawnGrowthTest, TheStartScaleMatchesTheTemplateSoTheFirstScaleShortcutKeepsAConsistentSpeed)
{
    Arena(0);
    auto* ctrl = MakeController();
    Pawn* p = Worm(*ctrl);
    // The curve gives 0.5 at score 0, the worm's start scale, so the scale update changed nothing.
    EXPECT_FLOAT_EQ(p->CurrentScale, 0.5f);
    // Speed has to be right from the template or set-up, since no scale change comes along at
    // score 0 to correct it.
    EXPECT_FLOAT_EQ(p->Move->Speed, 0.5f * p->BaseSpeed);
    EXPECT_FLOAT_EQ(p->Head->transform().LocalScale().x, 0.5f);
}

TEST_F(PawnGrowthTest, TemplateTuningThatWouldDivideByZeroIsReplacedAndLogged)
{
    Arena(0);
    Engine::Prefab bad = PawnTemplates::Worm();
    // The original build function is copied first, because bad.build is about to be replaced by a
    // function that calls it. The replacement builds the usual worm and then overwrites two
    // values.
    auto build = bad.build;
    bad.build = [build](Engine::GameObject& root) {
        build(root);
        Pawn* p = root.GetComponent<Pawn>();
        p->BodyPartColliderEnableDivider = 0;
        p->RotationMagicNumber = 1;
    };
    Pawn* p = world->Instantiate(bad)->GetComponent<Pawn>();
    // By the time Instantiate returns, both values have been replaced by the defaults, so growth
    // never divides by the 0 or by a magic number of 1 less 1.
    EXPECT_EQ(p->BodyPartColliderEnableDivider, Pawn::DefaultColliderEnableDivider);
    EXPECT_EQ(p->RotationMagicNumber, Pawn::DefaultRotationMagicNumber);
    EXPECT_TRUE(log.ContainsSubstring("BodyPartColliderEnableDivider must be positive"));
    EXPECT_TRUE(log.ContainsSubstring("RotationMagicNumber must be at least 2"));
}

TEST_F(PawnGrowthTest, SetSkinDressesEveryPartWithTheHeadMaterialAndKeepsTheLookForABadSkin)
{
    Arena(0);
    auto* ctrl = MakeController();
    Pawn* p = Worm(*ctrl);
    // Gives the worm 3 segments before the skin is set, so the loop below has parts to check.
    p->UpdateScore(15);
    auto skin = std::make_shared<PawnSkin>();
    skin->UID = "3";
    skin->Head = std::make_shared<Engine::Mesh>();
    skin->Body = std::make_shared<Engine::Mesh>();
    p->SetSkin(skin, "", "", "");
    auto* headRenderer = p->Head->Visual->meshRenderer.Get();
    EXPECT_EQ(headRenderer->GetMesh(), skin->Head);
    // Head and segments share one material object, so the checks compare pointers and not
    // contents.
    EXPECT_EQ(p->CurrentMaterial, headRenderer->SharedMaterial());
    for (const auto& seg : p->Body)
    {
        EXPECT_EQ(seg->Visual->meshRenderer->GetMesh(), skin->Body);
        EXPECT_EQ(seg->Visual->meshRenderer->SharedMaterial(), p->CurrentMaterial);
    }
    p->UpdateScore(10); // a segment added later takes the same skin
    EXPECT_EQ(p->Body.back()->Visual->meshRenderer->GetMesh(), skin->Body);

    log.Clear();
    // Has a head mesh but no body mesh. An incomplete skin must be turned down as a whole, or the
    // head would change while the body kept the old look.
    auto noBody = std::make_shared<PawnSkin>();
    noBody->UID = "4";
    noBody->Head = std::make_shared<Engine::Mesh>();
    for (const std::shared_ptr<PawnSkin>& badSkin : {std::shared_ptr<PawnSkin>(), noBody})
    {
        p->SetSkin(badSkin, "", "", "");
        EXPECT_EQ(p->CurrentSkin, skin);
        EXPECT_EQ(headRenderer->GetMesh(), skin->Head);
    }
    // One error for each rejected skin, the null one and the incomplete one; the log was cleared
    // just before them.
    EXPECT_EQ(log.ErrorCount(), 2u);
}

} // namespace
