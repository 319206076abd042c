/*
 * Checks how effects are built from table rows and how a worm's container queues, starts, extends,
 * ticks, expires and removes them. Applied effects collect in ToAdd, an update moves them to
 * AllEffects and raises an event, and RemoveEffect only notes a running effect in ToRemove for the
 * end of the next update. Uniqueness, a zero duration, and the death and revival of the worm each
 * alter this path. Speed serves as the main probe: a factor applied or undone once too often shows
 * at once in BaseSpeed.
 */
#include <gtest/gtest.h>

#include "game/Playground/Effects/EffectsFactory.h"
#include "game/Playground/Effects/Impl/EffectCamFOVMF.h"
#include "game/Playground/Effects/Impl/EffectFreeze.h"
#include "game/Playground/Effects/Impl/EffectFreezeAllExcept.h"
#include "game/Playground/Effects/Impl/EffectInvulnerability.h"
#include "game/Playground/Effects/Impl/EffectPickupRadiusMF.h"
#include "game/Playground/Effects/Impl/EffectSpeedMF.h"
#include "game/Playground/Pawn/PickupCatcher.h"
#include "tests/game/Playground/Effects/EffectsFixture.h"

using namespace Nemora;
using NemoraTest::Row;

namespace
{

class EffectsControllerTest : public NemoraTest::EffectsTest
{
};

// Counts its ticks; the shipped effects implement none.
class TickCounter : public EffectBase
{
public:
    using EffectBase::EffectBase;
    void Tick() override { ++ticks; }
    int ticks = 0;
};

// Gives each expected class a plain function whose address fits in the case table. A null effect
// yields false, since a dynamic_cast of a null pointer is null.
template <class T> bool Is(const std::shared_ptr<EffectBase>& e) { return dynamic_cast<T*>(e.get()) != nullptr; }

TEST(EffectsFactoryTest, BuildsTheClassTheImplementationIdentifierNames)
{
    struct Case
    {
        const char* impl;
        bool (*check)(const std::shared_ptr<EffectBase>&);
    };
    const Case cases[] = {{"SPEED_MF", Is<EffectSpeedMF>},
                          {"PICKUP_RADIUS_MF", Is<EffectPickupRadiusMF>},
                          {"CAM_FOV_MF", Is<EffectCamFOVMF>},
                          {"INVULNERABILITY", Is<EffectInvulnerability>},
                          {"FREEZE", Is<EffectFreeze>},
                          {"FREEZE_ALL_EXCEPT", Is<EffectFreezeAllExcept>}};
    for (const Case& c : cases)
    {
        std::shared_ptr<const FEffect> row = Row("X", c.impl, 2.5f, false);
        std::shared_ptr<EffectBase> e = EffectsFactory::GetImplementation(row);
        ASSERT_TRUE(e) << c.impl;
        EXPECT_TRUE(c.check(e)) << c.impl;
        // Comparing two shared pointers compares addresses, so an equal copy of the row would fail
        // here.
        EXPECT_EQ(e->Data, row) << "the row is shared, not copied";
        EXPECT_FLOAT_EQ(e->DurationLeft, 2.5f);
        EXPECT_FLOAT_EQ(e->OverallDuration, 2.5f);
    }
    // The identifier must match as a whole and in its case; anything else gives a null effect
    // rather than a default one.
    for (const char* bad : {"", "speed_mf", "SPEED", "NOPE"})
        EXPECT_FALSE(EffectsFactory::GetImplementation(Row("X", bad, 1.0f, false))) << '"' << bad << '"';
    EXPECT_FALSE(EffectsFactory::GetImplementation(std::shared_ptr<const FEffect>()));
    EXPECT_FALSE(EffectsFactory::GetImplementation(static_cast<const FEffect*>(nullptr)));
    // The overload for a raw pointer is checked by the row's contents, not by its address, because
    // a raw pointer carries no share in the row's ownership.
    const auto raw = Row("Y", "FREEZE", 1.0f, true);
    std::shared_ptr<EffectBase> copy = EffectsFactory::GetImplementation(raw.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->UID(), "Y");
    EXPECT_TRUE(copy->Data->bUnique);
}

TEST_F(EffectsControllerTest, AnUnknownOrEmptyIdentifierQueuesNothing)
{
    Pawn* p = ArenaWithWorm();
    // The spawn has already queued its own invulnerability and no frame has run yet. Without
    // clearing it, the queue could not be expected to be empty below.
    p->Effects->ToAdd.clear();
    for (const char* uid : {"", "NoSuchBoost"})
        p->ApplyEffect(uid);
    EXPECT_TRUE(p->Effects->ToAdd.empty());
    p->Effects->ApplyEffect(nullptr);
    EXPECT_TRUE(p->Effects->ToAdd.empty());
}

TEST_F(EffectsControllerTest, AUniqueEffectAppliedWhileItRunsExtendsTheRunningOne)
{
    Pawn* p = ArenaWithWorm();
    CountEvents(*p);
    const float base = p->BaseSpeed;
    p->ApplyEffect("Unique10");
    // 7 s are 448 frames, and 1/64 is exact in binary, so exactly 3 of the 10 s are left with no
    // rounding to allow for.
    TickSeconds(7.0f);
    ASSERT_EQ(Running(*p, "Unique10").size(), 1u);
    EffectBase* first = Running(*p, "Unique10")[0];
    EXPECT_FLOAT_EQ(first->DurationLeft, 3.0f);
    EXPECT_FLOAT_EQ(first->OverallDuration, 10.0f);

    p->ApplyEffect("Unique10");
    Tick();
    ASSERT_EQ(Running(*p, "Unique10").size(), 1u);
    EXPECT_EQ(Running(*p, "Unique10")[0], first);
    // The second application adds its 10 s to the 3 s left, and the frame that does so also takes
    // its own Dt off. OverallDuration grows from 10 to 20 and does not count down.
    EXPECT_FLOAT_EQ(first->DurationLeft, 13.0f - Dt);
    EXPECT_FLOAT_EQ(first->OverallDuration, 20.0f);
    EXPECT_EQ(Events("Unique10"), 1) << "an extension raises no event";
    EXPECT_EQ(InUse("VFX_SPEED_MF"), 1) << "and takes no second visual";
    EXPECT_FLOAT_EQ(p->BaseSpeed, base * 2.0f) << "nor applies the factor again";

    // 1 + 830 frames leave one of the 832 that 13 s need, so the single frame after it must end
    // the effect.
    Tick(13 * 64 - 2);
    EXPECT_EQ(Running(*p, "Unique10").size(), 1u);
    Tick();
    EXPECT_TRUE(Running(*p, "Unique10").empty()) << "13 s after the extension";
    EXPECT_FLOAT_EQ(p->BaseSpeed, base);
    EXPECT_EQ(InUse("VFX_SPEED_MF"), 0);
}

TEST_F(EffectsControllerTest, AnEffectIsRemovedAndUndoneInTheFrameItsDurationReachesZero)
{
    Pawn* p = ArenaWithWorm();
    const float base = p->BaseSpeed;
    p->ApplyEffect("SpeedUp");
    // 255 of the 256 frames have run, which leaves exactly one Dt. The next frame takes it to zero
    // and must remove the effect at once, not one update later.
    Tick(4 * 64 - 1);
    ASSERT_EQ(Running(*p, "SpeedUp").size(), 1u);
    EXPECT_FLOAT_EQ(Running(*p, "SpeedUp")[0]->DurationLeft, Dt);
    EXPECT_FLOAT_EQ(p->BaseSpeed, base * 2.0f);
    Tick();
    EXPECT_TRUE(Running(*p, "SpeedUp").empty());
    EXPECT_FLOAT_EQ(p->BaseSpeed, base);
}

TEST_F(EffectsControllerTest, NonUniqueEffectsRunSideBySideAndTheirFactorsMultiply)
{
    Pawn* p = ArenaWithWorm();
    CountEvents(*p);
    const float base = p->BaseSpeed;
    p->ApplyEffect("SpeedUp");
    Tick(64); // one second apart
    p->ApplyEffect("SpeedUp");
    Tick();
    EXPECT_EQ(Running(*p, "SpeedUp").size(), 2u);
    EXPECT_EQ(Events("SpeedUp"), 2);
    EXPECT_EQ(InUse("VFX_SPEED_MF"), 2);
    EXPECT_FLOAT_EQ(p->BaseSpeed, base * 4.0f);
    // The first effect reaches 64 + 1 + 191 = 256 frames and ends alone, which must undo only its
    // own factor: 4 falls to 2. The second started 64 frames later and ends after 64 more.
    Tick(3 * 64 - 1); // the first ends
    EXPECT_EQ(Running(*p, "SpeedUp").size(), 1u);
    EXPECT_FLOAT_EQ(p->BaseSpeed, base * 2.0f);
    EXPECT_EQ(InUse("VFX_SPEED_MF"), 1);
    Tick(64);
    EXPECT_TRUE(Running(*p, "SpeedUp").empty());
    EXPECT_FLOAT_EQ(p->BaseSpeed, base);
    EXPECT_EQ(InUse("VFX_SPEED_MF"), 0);
}

TEST_F(EffectsControllerTest, AnEffectWithoutDurationIsAppliedAndAnnouncedButNeverKept)
{
    EffectsArena();
    Configs::I()->AllEffects->Data.push_back(Row("Forever", "SPEED_MF", 0.0f, false, {2.0f}));
    Configs::I()->AllEffects->OnEnable();
    auto* c = MakeController();
    Pawn* p = Worm(*c);
    CountEvents(*p);
    const float base = p->BaseSpeed;
    p->ApplyEffect("Forever");
    Tick();
    EXPECT_EQ(Events("Forever"), 1);
    // An effect with a zero duration never stays in AllEffects, so neither expiry nor RemoveEffect
    // nor death can find it later. Its factor is applied once and stays for good.
    EXPECT_TRUE(Running(*p, "Forever").empty());
    Tick(640);
    EXPECT_FLOAT_EQ(p->BaseSpeed, base * 2.0f) << "nothing ever undoes it";
}

TEST_F(EffectsControllerTest, RemoveEffectTakesOutTheFirstRunningOneAtTheEndOfTheNextUpdate)
{
    Pawn* p = ArenaWithWorm();
    const float base = p->BaseSpeed;
    p->ApplyEffect("SpeedUp");
    // RemoveEffect searches the running effects only, so one that is still in ToAdd cannot be
    // cancelled this way and starts in the next frame as usual.
    p->Effects->RemoveEffect("SpeedUp"); // still queued: nothing is found
    p->Effects->RemoveEffect("");
    EXPECT_TRUE(p->Effects->ToRemove.empty());
    Tick(64);
    ASSERT_EQ(Running(*p, "SpeedUp").size(), 1u) << "the queued one runs on";
    p->ApplyEffect("SpeedUp");
    Tick();
    // Running() keeps the container's order, in which the effect applied first comes first. That
    // is the one RemoveEffect is expected to pick.
    EffectBase* older = Running(*p, "SpeedUp")[0];
    p->Effects->RemoveEffect("SpeedUp");
    EXPECT_EQ(Running(*p, "SpeedUp").size(), 2u) << "removal waits for the update";
    Tick();
    ASSERT_EQ(Running(*p, "SpeedUp").size(), 1u);
    // The removed effect may be gone by now, so only its address is compared and it is never read.
    // The survivor lived beside it, so the two addresses cannot be the same.
    EXPECT_NE(Running(*p, "SpeedUp")[0], older);
    EXPECT_FLOAT_EQ(p->BaseSpeed, base * 2.0f);
    EXPECT_FALSE(EffectErrors());
}

TEST_F(EffectsControllerTest, RemovingAnEffectThatExpiresInTheSameUpdateLogsAndGoesOn)
{
    Pawn* p = ArenaWithWorm();
    const float base = p->BaseSpeed;
    p->ApplyEffect("SpeedUp");
    Tick(4 * 64 - 1);
    // With one Dt left the effect is still running, so the request is accepted. In the next update
    // expiry comes first and the request then finds nothing. Undoing it twice would leave the
    // speed at half its base.
    p->Effects->RemoveEffect("SpeedUp");
    Tick(); // expires, and the pending removal finds it gone
    EXPECT_TRUE(Running(*p, "SpeedUp").empty());
    EXPECT_FLOAT_EQ(p->BaseSpeed, base) << "undone once";
    EXPECT_TRUE(log.Contains("Unable to remove Effect: SpeedUp no such effect is present!"));
}

TEST_F(EffectsControllerTest, TickingEffectsTickEverySecondWhileTheWormLives)
{
    EffectsArena();
    auto* c = MakeController();
    Pawn* p = Worm(*c); // the tick routine starts with the worm
    // These effects are built directly, because the empty implementation identifier names no class
    // for the factory. Their 10 s outlast the four seconds counted below, so expiry cannot be what
    // stops the ticks.
    auto ticking = std::make_shared<TickCounter>(Row("T", "", 10.0f, false, {}, true));
    auto quiet = std::make_shared<TickCounter>(Row("Q", "", 10.0f, false, {}, false));
    p->Effects->ApplyEffect(ticking);
    p->Effects->ApplyEffect(quiet);
    Tick(63);
    EXPECT_EQ(ticking->ticks, 0);
    Tick();
    EXPECT_EQ(ticking->ticks, 1) << "one second after the revival";
    Tick(64 * 3);
    EXPECT_EQ(ticking->ticks, 4);
    EXPECT_EQ(quiet->ticks, 0) << "a row without ticking is never ticked";

    c->EndPlay(0); // death stops the ticks
    Tick(64 * 3);
    EXPECT_EQ(ticking->ticks, 4);
    c->Revive(Engine::Vector3(0.0f));
    // Death has taken the first counter out of the container, so the restarted routine needs a new
    // effect to tick.
    auto again = std::make_shared<TickCounter>(Row("T", "", 10.0f, false, {}, true));
    p->Effects->ApplyEffect(again);
    Tick(64);
    EXPECT_EQ(again->ticks, 1) << "a revival restarts the routine";
    EXPECT_TRUE(p->Effects->TickCoroutineHandle.IsRunning());
    EXPECT_FALSE(EffectErrors());
}

TEST_F(EffectsControllerTest, DeathRemovesAndUndoesEveryRunningEffect)
{
    Pawn* p = ArenaWithWorm();
    const float base = p->BaseSpeed;
    const float radius = p->PickCatcher()->MyCollider->Radius();
    for (const char* uid : {"SpeedUp", "PickupRadiusInc", "Freeze"})
        p->ApplyEffect(uid);
    // One frame moves the queued effects into AllEffects. Without it they would still wait in
    // ToAdd, and death would have nothing to undo.
    Tick();
    ASSERT_EQ(p->Effects->AllEffects.size(), 4u) << "with the spawn's invulnerability";
    ASSERT_TRUE(p->Head->bInvulnerability);
    Ctrl->EndPlay(0);
    // No frame runs between the death and these checks, so EndPlay itself must empty the list,
    // undo the factors and return the visuals. An update could not do it later, as the container
    // is switched off.
    EXPECT_TRUE(p->Effects->AllEffects.empty());
    EXPECT_FALSE(p->Effects->bActive);
    EXPECT_FALSE(p->Effects->Enabled());
    EXPECT_FLOAT_EQ(p->BaseSpeed, base);
    EXPECT_FLOAT_EQ(p->PickCatcher()->MyCollider->Radius(), radius);
    EXPECT_FALSE(p->Head->bInvulnerability);
    for (const std::string& tag : NemoraTest::VfxTags())
        EXPECT_EQ(InUse(tag), 0) << tag;
}

TEST_F(EffectsControllerTest, EffectsAppliedToADeadWormStartWhenItComesBack)
{
    Pawn* p = ArenaWithWorm();
    Tick();
    Ctrl->EndPlay(0);
    const float base = p->BaseSpeed;
    p->ApplyEffect("SpeedUp");
    // 10 s is well beyond the effect's own 4 s, so a queue that counted down while the worm is
    // dead would have lost it.
    Tick(64 * 10);
    EXPECT_EQ(p->Effects->ToAdd.size(), 1u) << "waits in the queue";
    EXPECT_FLOAT_EQ(p->BaseSpeed, base);
    CountEvents(*p);
    Ctrl->Revive(Engine::Vector3(0.0f));
    ASSERT_EQ(p->Effects->ToAdd.size(), 2u);
    EXPECT_EQ(p->Effects->ToAdd[1]->UID(), "Invulnerability") << "the revival's own comes behind it";
    Tick();
    EXPECT_EQ(events, (std::vector<std::string>{"SpeedUp", "Invulnerability"}));
    EXPECT_FLOAT_EQ(p->BaseSpeed, base * 2.0f);
    // With the frame before, this makes the 256 frames of 4 s, counted from the revival and not
    // from the moment the effect was applied.
    Tick(4 * 64 - 1);
    EXPECT_TRUE(Running(*p, "SpeedUp").empty()) << "for its full duration after the revival";
}

} // namespace
