/*
 * Runs the concrete effects on live worms and checks that what they change (speed, pickup radius,
 * camera factor, the head's invulnerability, movement) holds while they run and is given back
 * afterwards. An effect applied by identifier first waits in the worm's queue; the next frame
 * starts it, and the frame in which its time runs out undoes it and returns its visual. The tests
 * count frames of 1/64 s, and the starting frame already counts against the duration, so 4 s last
 * exactly 256 frames. Baselines are read before the effect starts, because the worm's values are
 * changed in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Core/Transform.h"
#include "engine/Render/Material.h"
#include "game/Playground/Effects/EffectsFactory.h"
#include "game/Playground/Effects/Impl/EffectCamFOVMF.h"
#include "game/Playground/Effects/Impl/EffectPickupRadiusMF.h"
#include "game/Playground/Effects/Impl/EffectSpeedMF.h"
#include "game/Playground/Pawn/Move2D.h"
#include "game/Playground/Pawn/PickupCatcher.h"
#include "tests/game/Playground/Effects/EffectsFixture.h"

using namespace Nemora;
using Engine::Vector3;
using NemoraTest::Row;

namespace
{

class EffectImplTest : public NemoraTest::EffectsTest
{
};

TEST_F(EffectImplTest, TheSpeedAndPickupRadiusFactorsAreAppliedAndUndone)
{
    Pawn* p = ArenaWithWorm();
    Tick();
    // Both baselines are read after a first frame has run, so that they hold the settled values of
    // a spawned worm. The expected values are multiples of them, which keeps the test independent
    // of the configured speed and radius.
    const float speed = p->Move->Speed;
    const float radius = p->PickCatcher()->MyCollider->Radius();
    p->ApplyEffect("SpeedUp");
    p->ApplyEffect("PickupRadiusInc");
    Tick();
    EXPECT_FLOAT_EQ(p->Move->Speed, speed * 2.0f);
    EXPECT_FLOAT_EQ(p->PickCatcher()->MyCollider->Radius(), radius * 2.0f);
    EXPECT_EQ(InUse("VFX_SPEED_MF"), 1);
    EXPECT_EQ(InUse("VFX_PICKUP_RADIUS"), 1);
    // Together with the starting frame this makes 257 frames, one more than the 256 that 4 s need,
    // so both effects are over whichever ended first.
    Tick(4 * 64);
    EXPECT_FLOAT_EQ(p->Move->Speed, speed);
    EXPECT_FLOAT_EQ(p->PickCatcher()->MyCollider->Radius(), radius);
    EXPECT_EQ(InUse("VFX_SPEED_MF"), 0);
    EXPECT_EQ(InUse("VFX_PICKUP_RADIUS"), 0);
}

TEST_F(EffectImplTest, AFactorThatIsNotAPositiveNumberCountsAsOne)
{
    Pawn* p = ArenaWithWorm();
    Tick();
    const float base = p->BaseSpeed;
    const float radius = p->PickCatcher()->MyCollider->Radius();
    // Each of these would ruin a value that is multiplied in place: after a zero, a NaN or an
    // infinity no later undo could find the old speed again, and a negative factor would turn its
    // sign.
    const float bad[] = {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
    for (float f : bad)
    {
        auto speed = std::make_shared<EffectSpeedMF>(Row("S", "SPEED_MF", 1.0f, false, {f}));
        auto catcher = std::make_shared<EffectPickupRadiusMF>(Row("R", "PICKUP_RADIUS_MF", 1.0f, false, {f}));
        auto cam = std::make_shared<EffectCamFOVMF>(Row("C", "CAM_FOV_MF", 1.0f, false, {f}));
        EXPECT_EQ(speed->SpeedMF, 1.0f) << f;
        EXPECT_EQ(catcher->MF, 1.0f) << f;
        EXPECT_EQ(cam->MF, 1.0f) << f;
        // Handing over a built effect skips the table lookup, so the odd factors need no rows of
        // their own. The camera effect is only constructed here, as there is no match to give it a
        // camera.
        p->Effects->ApplyEffect(speed);
        p->Effects->ApplyEffect(catcher);
        // 64 frames are the whole 1 s life of both effects, start and removal included. The checks
        // below thus cover the undo too, and the next factor begins with an empty slate.
        Tick(64);
        EXPECT_FLOAT_EQ(p->BaseSpeed, base) << f;
        EXPECT_FLOAT_EQ(p->PickCatcher()->MyCollider->Radius(), radius) << f;
    }
    // A row without factors changes nothing either.
    EXPECT_EQ(EffectSpeedMF(Row("S", "SPEED_MF", 1.0f, false)).SpeedMF, 1.0f);
    // Only the first factor counts: 0.5 is taken and 3.0 is ignored. It also shows that a factor
    // below one is valid and is not raised to one.
    EXPECT_EQ(EffectSpeedMF(Row("S", "SPEED_MF", 1.0f, false, {0.5f, 3.0f})).SpeedMF, 0.5f);
}

TEST_F(EffectImplTest, TheCameraEffectWidensThePlayersViewAndGivesItBack)
{
    // The worm gets id 0 here instead of the fixture's default 1; the next test uses the same id
    // for the player and 3 for the rival.
    Pawn* player = ArenaWithWorm(0);
    Playground* pg = Match({Ctrl});
    PlaygroundCameraController* cam = pg->CamController.Get();
    player->ApplyEffect("CameraFOVInc");
    Tick(64);
    player->ApplyEffect("CameraFOVInc");
    Tick();
    EXPECT_FLOAT_EQ(cam->GetCamFOVMF(), 4.0f) << "two side by side multiply";
    // The first effect has run 65 frames by now, and 191 more make its 256, so 4 falls to 2. The
    // second started 64 frames later and ends after another 64, at frame 320, which brings the
    // factor to 1.
    Tick(3 * 64 - 1);
    EXPECT_FLOAT_EQ(cam->GetCamFOVMF(), 2.0f);
    Tick(64);
    EXPECT_FLOAT_EQ(cam->GetCamFOVMF(), 1.0f);
}

TEST_F(EffectImplTest, TheCameraEffectChangesNothingOnARivalOrWithoutAMatch)
{
    EffectsArena();
    auto* cp = MakeController("P");
    auto* cr = MakeController("R");
    Pawn* player = Worm(*cp, 0);
    Pawn* rival = Worm(*cr, 3, Vector3(20.0f, 0.0f, 0.0f));
    player->ApplyEffect("CameraFOVInc"); // before the match exists
    // This frame has to come before Match(): the effect must start while there is no camera to
    // find. Starting it after the match existed would test the ordinary case instead.
    Tick();
    Playground* pg = Match({cp, cr});
    rival->ApplyEffect("CameraFOVInc");
    Tick();
    EXPECT_EQ(Running(*rival, "CameraFOVInc").size(), 1u) << "it runs";
    EXPECT_FLOAT_EQ(pg->CamController->GetCamFOVMF(), 1.0f);
    // Both effects run out within these frames. The player's must not undo a factor it never
    // applied, since dividing by its 2 would leave the camera at 0.5 instead of 1.
    Tick(4 * 64);
    EXPECT_TRUE(Running(*rival, "CameraFOVInc").empty()) << "and expires";
    EXPECT_TRUE(Running(*player, "CameraFOVInc").empty());
    EXPECT_FLOAT_EQ(pg->CamController->GetCamFOVMF(), 1.0f) << "the player's never took the factor";
}

TEST_F(EffectImplTest, InvulnerabilityLetsTheHeadPassOtherBodiesUntilItEnds)
{
    Pawn* p = ArenaWithWorm();
    int deaths = 0;
    Ctrl->EventOnWormDead.Add([&](PawnController*) { ++deaths; });
    Tick(); // the spawn's own invulnerability starts
    ASSERT_TRUE(p->Head->bInvulnerability);
    ASSERT_NE(p->Head->InvulnerabilityVFX.Get(), nullptr);
    EXPECT_EQ(InUse("VFX_INVULNERABILITY"), 1);
    Block("WormBody", p->POS() + Vector3(0.0f, 1.0f, 0.0f));
    // The worm moves on into the block during these frames, half a second in all, while the 2 s of
    // invulnerability are still running.
    Tick(32);
    EXPECT_EQ(deaths, 0) << "another body does not kill";
    // 1 + 32 + 94 frames make 127, one short of the 128 that 2 s last. The effect must still be
    // there now and gone after the single frame that follows.
    Tick(2 * 64 - 34);
    ASSERT_EQ(Running(*p, "Invulnerability").size(), 1u);
    Tick();
    EXPECT_FALSE(p->Head->bInvulnerability);
    EXPECT_EQ(InUse("VFX_INVULNERABILITY"), 0) << "the head's visual went back";
    Block("WormBody", p->POS() + Vector3(0.0f, 0.5f, 0.0f));
    Tick(2);
    EXPECT_EQ(deaths, 1) << "once it ended, a body kills";
}

TEST_F(EffectImplTest, FreezeStopsTheWormUntilItEnds)
{
    Pawn* p = ArenaWithWorm();
    // The material a dressed worm shares over all its parts, at rest.
    p->CurrentMaterial = std::make_shared<Engine::Material>("M_Worm");
    p->CurrentMaterial->SetColor("_AddColor", Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    Tick();
    p->ApplyEffect("Freeze");
    Tick();
    EXPECT_FALSE(p->Move->Enabled());
    EXPECT_EQ(InUse("VFX_FREEZE"), 1);
    // The position is taken after the first frozen frame, because the worm could still move until
    // the effect started. From here on it must stay exactly equal.
    const Vector3 at = p->POS();
    Tick(15);
    EXPECT_TRUE(p->IsBlinking());
    const Engine::Color tint = p->CurrentMaterial->GetColor("_AddColor");
    EXPECT_GT(tint.g, 0.5f) << "a frozen worm blinks cyan";
    EXPECT_GT(tint.b, 0.5f);
    EXPECT_LT(tint.r, 0.01f);
    // Brings the count to 65 frames of the freeze's 192. The 127 frames further down complete it,
    // so the movement is checked in the very frame in which the freeze ends.
    Tick(64 - 15);
    EXPECT_EQ(p->POS(), at);
    Ctrl->ToggleMove(false); // held by its controller when the freeze ends
    Tick(2 * 64 - 1);
    EXPECT_TRUE(p->Move->Enabled()) << "the movement comes back even for a held worm";
    EXPECT_EQ(InUse("VFX_FREEZE"), 0);
    EXPECT_FALSE(p->IsBlinking());
    EXPECT_EQ(p->CurrentMaterial->GetColor("_AddColor"), Engine::Color(0.0f, 0.0f, 0.0f, 1.0f)) << "the tint is back at rest";
    Tick(8);
    EXPECT_NE(p->POS(), at);
}

TEST_F(EffectImplTest, FreezeAllFreezesEveryOtherWormAndADeadOneWhenItComesBack)
{
    EffectsArena();
    auto* ca = MakeController("A");
    auto* cb = MakeController("B");
    auto* cc = MakeController("C");
    Pawn* a = Worm(*ca, 1, Vector3(0.0f));
    Pawn* b = Worm(*cb, 2, Vector3(20.0f, 0.0f, 0.0f));
    Pawn* dead = Worm(*cc, 3, Vector3(-20.0f, 0.0f, 0.0f));
    Match({ca, cb, cc});
    Tick();
    // The death comes after the frame that started the spawn effects, so the dead worm's queue is
    // empty and the one entry found in it later can only come from FreezeAll.
    cc->EndPlay(0);
    a->ApplyEffect("FreezeAll");
    // The first frame starts FreezeAll, which puts a Freeze into the queues of the other worms.
    // The second gives those queues a turn even if a worm had already been updated in the first.
    Tick(2);
    EXPECT_TRUE(a->Move->Enabled()) << "the owner keeps moving";
    EXPECT_FALSE(b->Move->Enabled());
    EXPECT_EQ(Running(*b, "Freeze").size(), 1u);
    EXPECT_TRUE(Running(*a, "Freeze").empty());
    EXPECT_EQ(InUse("VFX_FREEZE_ALL"), 1);
    ASSERT_EQ(dead->Effects->ToAdd.size(), 1u);
    EXPECT_EQ(dead->Effects->ToAdd[0]->UID(), "Freeze");

    Tick(3 * 64);
    EXPECT_TRUE(b->Move->Enabled()) << "each frozen worm ends its own freeze";
    cc->Revive(Vector3(-20.0f, 0.0f, 0.0f));
    // The dead worm's 3 s start to count only now: this frame and the next 190 make 191, still
    // frozen, and the 192nd ends it. The time spent waiting in the queue costs nothing.
    Tick();
    EXPECT_FALSE(dead->Move->Enabled()) << "frozen right after it comes back";
    Tick(3 * 64 - 2);
    EXPECT_FALSE(dead->Move->Enabled());
    Tick();
    EXPECT_TRUE(dead->Move->Enabled()) << "for the row's full duration";
    Tick(64);
    EXPECT_EQ(InUse("VFX_FREEZE_ALL"), 0);
}

TEST_F(EffectImplTest, FreezeAllWithoutAMatchFreezesNobody)
{
    EffectsArena();
    auto* ca = MakeController("A");
    auto* cb = MakeController("B");
    Pawn* a = Worm(*ca, 1, Vector3(0.0f));
    Pawn* b = Worm(*cb, 2, Vector3(20.0f, 0.0f, 0.0f));
    a->ApplyEffect("FreezeAll");
    Tick(2);
    EXPECT_EQ(Running(*a, "FreezeAll").size(), 1u);
    // The other worms are reached through the match's controllers, so without a match nothing is
    // queued for them. The owner's effect and its visual run all the same.
    EXPECT_TRUE(b->Effects->ToAdd.empty());
    EXPECT_TRUE(b->Move->Enabled());
    EXPECT_EQ(InUse("VFX_FREEZE_ALL"), 1);
}

TEST_F(EffectImplTest, TakingAVisualFirstReturnsTheOneAlreadyHeld)
{
    Pawn* p = ArenaWithWorm();
    Tick();
    // The effect is driven by hand, outside the worm's container, so that Activate can be called
    // twice in a row. A factor of 1 keeps the repeated start from altering the worm's speed.
    EffectSpeedMF fx(Row("S", "SPEED_MF", 1.0f, false, {1.0f}));
    fx.Activate(p);
    Engine::GameObject* first = fx.GetVFX();
    ASSERT_NE(first, nullptr);
    fx.Activate(p);
    EXPECT_EQ(InUse("VFX_SPEED_MF"), 1);
    // The pool may hand out the same object again or another one. In the first case the pointers
    // match, in the second the first object must have been switched off.
    EXPECT_TRUE(fx.GetVFX() == first || !first->ActiveSelf()) << "the first went back to the pool";
    fx.OnRemove();
    EXPECT_EQ(InUse("VFX_SPEED_MF"), 0);
    EXPECT_EQ(fx.GetVFX(), nullptr);
    fx.Activate(nullptr);
    EXPECT_EQ(fx.GetVFX(), nullptr) << "no owner, no visual";
}

TEST_F(EffectImplTest, AnEffectRunsWithoutAVisualWhenThePoolHasNone)
{
    // The plain arena is used instead of EffectsArena(), because that one would register the
    // visual pools. The table therefore has to be set up here, with just the one row that is
    // needed.
    Arena(0);
    auto table = std::make_shared<EffectsConfigSO>();
    table->Data = {Row("SpeedUp", "SPEED_MF", 1.0f, false, {2.0f})};
    table->OnEnable();
    Configs::I()->AllEffects = table;
    auto* c = MakeController();
    Pawn* p = Worm(*c);
    const float base = p->BaseSpeed;
    p->ApplyEffect("SpeedUp");
    Tick();
    ASSERT_EQ(Running(*p, "SpeedUp").size(), 1u);
    EXPECT_EQ(Running(*p, "SpeedUp")[0]->GetVFX(), nullptr);
    EXPECT_FLOAT_EQ(p->BaseSpeed, base * 2.0f);
    Tick(64);
    EXPECT_FLOAT_EQ(p->BaseSpeed, base);
}

TEST_F(EffectImplTest, AVisualFollowsTheHeadBehindItAndForgetsItWhenReturned)
{
    Pawn* p = ArenaWithWorm();
    Tick();
    p->ApplyEffect("SpeedUp");
    Tick();
    Engine::GameObject* vfx = Running(*p, "SpeedUp")[0]->GetVFX();
    ASSERT_NE(vfx, nullptr);
    auto* f = vfx->GetComponent<Follower>();
    const Engine::Transform& head = p->Head->transform();
    // The offset grows with the head's world scale, so the visual keeps its place behind worms of
    // different sizes: at a scale of 2 it sits 3 units back along z.
    const float s = head.LossyScale().x;
    EXPECT_EQ(f->Target(), &head);
    EXPECT_FLOAT_EQ(f->FollowOffset.z, -1.5f * s);
    Tick(10);
    // The head has moved in the last frame too, so the visual matches only if it follows after the
    // head's move. A visual trailing by one frame would miss the small tolerance.
    const Vector3 want = head.Position() + Vector3(0.0f, 0.0f, -1.5f * s);
    EXPECT_NEAR(vfx->transform().Position().x, want.x, 1e-5f);
    EXPECT_NEAR(vfx->transform().Position().y, want.y, 1e-5f);
    EXPECT_NEAR(vfx->transform().Position().z, want.z, 1e-5f);
    EXPECT_EQ(vfx->transform().LocalScale(), head.LocalScale());
    Tick(4 * 64);
    // Returning the visual switches the pooled object off without destroying it, so both pointers
    // can still be read. The target must be cleared, or the object would keep pointing at this
    // worm's head while it waits for its next use.
    EXPECT_FALSE(vfx->ActiveSelf());
    EXPECT_EQ(f->Target(), nullptr);
}

} // namespace
