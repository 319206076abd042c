/*
 * Checks how particles are emitted, aged, seeded and drawn. Most cases call Emit and Simulate
 * directly, so the elapsed time is exact and no world tick is needed; the start-up case goes
 * through Tick instead. The drawing case passes a DrawList to Submit and reads the items back.
 */
#include <gtest/gtest.h>

#include "engine/Render/RenderSystem.h"
#include "engine/UI/ParticleSystem.h"
#include "tests/engine/UI/UITestUtil.h"

using namespace Engine;
using namespace Engine::UI;

namespace
{

class ParticleSystemTest : public EngineTest::UITest
{
protected:
    // Continuous emission is off and the seed fixed, so a test that sets no rate of its own sees
    // just the particles it asks for.
    ParticleSystem& Make(const std::string& name = "sparks")
    {
        GameObject* go = world->CreateGameObject(name);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->Main().rate = 0.0f;
        ps->Main().seed = 5;
        return *ps;
    }
};

} // namespace

TEST_F(ParticleSystemTest, BurstsAndRatesEmitOverTheCycle)
{
    ParticleSystem& ps = Make();
    ps.Main().looping = false;
    ps.Main().duration = 1.0f;
    // Ten seconds outlasts the 1.25 s simulated below, so no particle dies and the count equals
    // the number emitted.
    ps.Main().lifetime = Vector2(10.0f);
    ps.Main().bursts = {{0.0f, 5}, {0.5f, 3}};
    ps.Main().rate = 4.0f;
    ps.Play();
    ps.Simulate(0.25f);
    // At 0.25 s the first burst has given 5 and the rate 4 * 0.25 = 1.
    EXPECT_EQ(ps.ParticleCount(), 5u + 1u);
    ps.Simulate(0.5f);
    // At 0.75 s both bursts are out and the rate has given 4 * 0.75 = 3.
    EXPECT_EQ(ps.ParticleCount(), 5u + 3u + 3u);
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 12u) << "the cycle ended at 1 s: the last quarter second's one";
    EXPECT_FALSE(ps.IsPlaying());
    // Playing ends with the cycle, but the system counts as alive while particles remain.
    EXPECT_TRUE(ps.IsAlive());

    ps.Main().maxParticles = 14;
    // With 12 alive and a cap of 14, two of the ten are added.
    ps.Emit(10);
    EXPECT_EQ(ps.ParticleCount(), 14u);
}

TEST_F(ParticleSystemTest, ParticlesMoveFadeShrinkAndDie)
{
    ParticleSystem& ps = Make();
    ps.transform().SetPosition(Vector3(10, 20, 0));
    ps.Main().lifetime = Vector2(1.0f);
    ps.Main().speed = Vector2(2.0f);
    ps.Main().size = Vector2(0.4f);
    ps.Main().endSizeFactor = 0.0f;
    ps.Main().directionDegrees = 0.0f; // to the right
    ps.Main().arcDegrees = 0.0f;
    ps.Main().startColor = Color(1, 0, 0, 1);
    ps.Main().endColor = Color(1, 0, 0, 0);
    ps.Emit(1);
    // Half the lifetime at speed 2 moves x from 10 to 11, and halves both alpha and the size of
    // 0.4.
    ps.Simulate(0.5f);
    ASSERT_EQ(ps.ParticleCount(), 1u);
    const auto& p = ps.Particles()[0];
    EXPECT_NEAR(p.position.x, 11.0f, 1e-5f);
    EXPECT_NEAR(p.position.y, 20.0f, 1e-5f);
    EXPECT_NEAR(ps.ColorOf(p).a, 0.5f, 1e-5f);
    EXPECT_NEAR(ps.SizeOf(p), 0.2f, 1e-5f);
    // World space: moving the emitter leaves the particle where it is.
    ps.transform().SetPosition(Vector3(0));
    ps.Simulate(0.25f);
    EXPECT_NEAR(ps.Particles()[0].position.x, 11.5f, 1e-5f);
    // The age is now 0.5 + 0.25 + 0.25 = 1 s, exactly the lifetime, and that already removes the
    // particle.
    ps.Simulate(0.25f);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, PlaysFromStartWithTheSettingsMadeAfterAddingIt)
{
    ParticleSystem& ps = Make();
    ps.Main().playOnAwake = false;
    ps.Main().rate = 64.0f;
    Tick(4);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    ParticleSystem& auto_ = Make("auto");
    auto_.Main().rate = 64.0f;
    Tick(4);
    // Ticks last 1/64 s, so 64 a second gives one particle per tick.
    EXPECT_EQ(auto_.ParticleCount(), 4u);
}

TEST_F(ParticleSystemTest, SameSeedSameSparksAndTheGameRandomIsUntouched)
{
    ParticleSystem& a = Make("a");
    ParticleSystem& b = Make("b");
    // Counted after both systems exist, so a draw made by emitting or simulating would show.
    const std::uint64_t draws = world->GetRandom().Draws();
    a.Emit(20);
    b.Emit(20);
    a.Simulate(0.1f);
    b.Simulate(0.1f);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
    EXPECT_EQ(world->GetRandom().Draws(), draws);
}

TEST_F(ParticleSystemTest, DrawsItselfInTheWorldOrWithinItsCanvas)
{
    ParticleSystem& ps = Make();
    ps.Main().lifetime = Vector2(5.0f);
    ps.Main().speed = Vector2(0.0f);
    ps.Main().size = Vector2(0.5f);
    ps.Emit(3);
    DrawList list;
    ps.Submit(list);
    ASSERT_EQ(list.Size(), 3u);
    EXPECT_EQ(list.Items()[0].kind, DrawKind::Circle);
    EXPECT_EQ(list.Items()[0].space, DrawSpace::World);
    // Size is a diameter: 0.5 gives a radius of 0.25.
    EXPECT_FLOAT_EQ(list.Items()[0].radius, 0.25f);

    // Under a canvas the canvas draws it, after the graphics before it in the hierarchy.
    auto& panel = MakeImage("panel", Rect{0, 0, 100, 100});
    ps.transform().SetParent(&RectOf(panel).transform(), false);
    DrawList own;
    ps.Submit(own);
    EXPECT_TRUE(own.Empty());
    DrawList ui;
    canvas->Submit(ui);
    // One panel and three circles. The particle system's own Submit added nothing, so they are not
    // drawn twice.
    ASSERT_EQ(ui.Size(), 4u);
    EXPECT_EQ(ui.Items()[0].kind, DrawKind::RoundedRect);
    EXPECT_EQ(ui.Items()[3].kind, DrawKind::Circle);
    EXPECT_EQ(ui.Items()[3].space, DrawSpace::Screen);
}
