// The framework's one-job components: constant and one-off turns, the billboard, the camera
// switch, the particle self-disable, 2D collision exclusion, the frame-rate label and the cloud-save
// base.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Label.h"
#include "engine/UI/ParticleSystem.h"
#include "framework/Network/ACloudService.h"
#include "framework/UI/GeneralHelpers/FPSDisplay.h"
#include "framework/Utils/CameraToggle.h"
#include "framework/Utils/DisableAfterPlay.h"
#include "framework/Utils/FaceToCamera.h"
#include "framework/Utils/IgnoreCollisions2D.h"
#include "framework/Utils/Rotate.h"
#include "framework/Utils/RotateOnStart.h"
#include "tests/engine/EngineTestUtil.h"

namespace
{

using Engine::Quaternion;
using Engine::Vector3;

bool SameTurn(const Quaternion& a, const Quaternion& b)
{
    return std::fabs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

class SmallComponentsTest : public EngineTest::WorldTest
{
};

TEST_F(SmallComponentsTest, RotateTurnsByItsSpeedTimesTheFrameTimeInItsSpace)
{
    Engine::GameObject* parent = world->CreateGameObject("Parent");
    parent->transform().SetLocalRotation(Engine::Math::Euler(0.0f, 0.0f, 90.0f));
    Engine::GameObject* own = world->CreateGameObject("Own", &parent->transform());
    Engine::GameObject* inWorld = world->CreateGameObject("World", &parent->transform());
    own->AddComponent<Corvant::Rotate>()->RotateSpeed = Vector3(64.0f, 0.0f, 0.0f);
    auto* w = inWorld->AddComponent<Corvant::Rotate>();
    w->RotateSpeed = Vector3(64.0f, 0.0f, 0.0f);
    w->Space = Corvant::Space::World;
    Tick(2); // the first frame starts them; the second turns by 1 degree
    EXPECT_TRUE(SameTurn(own->transform().LocalRotation(), Engine::Math::Euler(2.0f, 0.0f, 0.0f)));
    // About the world's x: the parent's turn comes first in the world rotation.
    EXPECT_TRUE(SameTurn(inWorld->transform().Rotation(),
                         Engine::Math::Euler(2.0f, 0.0f, 0.0f) * Engine::Math::Euler(0.0f, 0.0f, 90.0f)));
}

TEST_F(SmallComponentsTest, RotateWithAZeroSpeedSwitchesItselfOff)
{
    auto* r = world->CreateGameObject("Still")->AddComponent<Corvant::Rotate>();
    Tick();
    EXPECT_FALSE(r->Enabled());
    EXPECT_TRUE(SameTurn(r->transform().LocalRotation(), Engine::Math::Identity()));
}

TEST_F(SmallComponentsTest, RotateOnStartTurnsOnceByItsAnglesOrByDrawsWithinThem)
{
    auto* fixed = world->CreateGameObject("Fixed")->AddComponent<Corvant::RotateOnStart>();
    fixed->Angles = Vector3(0.0f, 30.0f, 0.0f);
    auto* drawn = world->CreateGameObject("Drawn")->AddComponent<Corvant::RotateOnStart>();
    drawn->Angles = Vector3(0.0f, 0.0f, 40.0f);
    drawn->bRandomBetween = true;
    drawn->bUseNegativesInRandom = true;
    Tick(3);
    EXPECT_TRUE(SameTurn(fixed->transform().LocalRotation(), Engine::Math::Euler(0.0f, 30.0f, 0.0f)));
    const float z = Engine::Math::AngleZ(drawn->transform().LocalRotation());
    const float signedZ = z > 180.0f ? z - 360.0f : z;
    EXPECT_GE(signedZ, -40.0f);
    EXPECT_LE(signedZ, 40.0f);
}

TEST_F(SmallComponentsTest, TheBillboardFacesTheScreenPlaneAfterEveryFrame)
{
    Engine::GameObject* camGo = world->CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Engine::Camera>();
    camGo->transform().SetRotation(Engine::Math::Euler(35.0f, -20.0f, 0.0f));
    Engine::GameObject* sign = world->CreateGameObject("Sign");
    sign->AddComponent<Corvant::FaceToCamera>();
    Tick();
    EXPECT_TRUE(SameTurn(sign->transform().Rotation(), camGo->transform().Rotation()));
    camGo->transform().SetRotation(Engine::Math::Euler(0.0f, 90.0f, 0.0f));
    Tick();
    EXPECT_NEAR(glm::dot(sign->transform().Forward(), camGo->transform().Forward()), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(sign->transform().Up(), camGo->transform().Up()), 1.0f, 1e-5f);
}

TEST_F(SmallComponentsTest, ACameraThatIsNotTheMainOneSwitchesItsObjectOff)
{
    Engine::GameObject* main = world->CreateGameObject("Main Camera");
    main->SetTag("MainCamera");
    main->AddComponent<Engine::Camera>();
    main->AddComponent<Corvant::CameraToggle>();
    Engine::GameObject* other = world->CreateGameObject("Other Camera");
    other->AddComponent<Engine::Camera>();
    other->AddComponent<Corvant::CameraToggle>();
    Tick();
    EXPECT_TRUE(main->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());
}

TEST_F(SmallComponentsTest, ParticlesDisableTheirObjectWhenTheCyclePlusTheDelayHasPlayed)
{
    Engine::GameObject* fx = world->CreateGameObject("Sparks");
    fx->SetActive(false);
    auto* ps = fx->AddComponent<Engine::UI::ParticleSystem>();
    ps->Main().duration = 0.5f;
    auto* disable = fx->AddComponent<Corvant::DisableAfterPlay>();
    disable->PS = ps;
    disable->Delay = 0.25f;
    fx->SetActive(true);
    Tick(static_cast<int>(0.75f / Dt) - 1);
    EXPECT_TRUE(fx->ActiveSelf());
    Tick();
    EXPECT_FALSE(fx->ActiveSelf());
    // Deactivated early, the call is cancelled; the next activation schedules it anew.
    fx->SetActive(true);
    Tick(8);
    fx->SetActive(false);
    fx->SetActive(true);
    Tick(static_cast<int>(0.75f / Dt) - 1);
    EXPECT_TRUE(fx->ActiveSelf());
    Tick();
    EXPECT_FALSE(fx->ActiveSelf());
}

TEST_F(SmallComponentsTest, ParticlesToldToDestroyAreDestroyedWhenNotPooled)
{
    Engine::GameObject* loose = world->CreateGameObject("Loose");
    loose->SetActive(false);
    auto* ps = loose->AddComponent<Engine::UI::ParticleSystem>();
    ps->Main().duration = 0.25f;
    auto* d = loose->AddComponent<Corvant::DisableAfterPlay>();
    d->PS = ps;
    d->bDestroy = true;
    loose->SetActive(true);
    // A handle, not the pointer: the object is freed at the end of the frame that destroys it.
    const Engine::Ref<Engine::GameObject> handle(loose);
    Tick(static_cast<int>(0.25f / Dt) - 1);
    EXPECT_TRUE(handle) << "kept while it plays";
    Tick(2);
    EXPECT_FALSE(handle) << "destroyed once it has played";
}

TEST_F(SmallComponentsTest, EveryPairOfTheListedCollidersIsIgnoredOnce)
{
    Engine::GameObject* holder = world->CreateGameObject("Holder");
    holder->SetActive(false);
    std::vector<Engine::CircleCollider2D*> circles;
    for (int i = 0; i < 4; ++i)
        circles.push_back(world->CreateGameObject("C" + std::to_string(i))->AddComponent<Engine::CircleCollider2D>());
    auto* ignore = holder->AddComponent<Corvant::IgnoreCollisions2D>();
    for (int i = 0; i < 3; ++i)
        ignore->IgnoreUs.emplace_back(circles[i]);
    holder->SetActive(true);
    const Engine::Physics2D& physics = world->GetService<Engine::Physics2D>();
    int ignored = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            ignored += physics.IsIgnored(*circles[i], *circles[j]) ? 1 : 0;
    EXPECT_EQ(ignored, 3);
    EXPECT_FALSE(physics.IsIgnored(*circles[0], *circles[3]));
}

struct FpsCase
{
    int frames;
    float seconds;
    const char* text;
    Engine::Color color;
};

class FPSDisplayTest : public EngineTest::WorldTest, public ::testing::WithParamInterface<FpsCase>
{
};

TEST_P(FPSDisplayTest, ShowsFramesOverTheMeasuredTimeInItsColour)
{
    const FpsCase& c = GetParam();
    Engine::GameObject* go = world->CreateGameObject("FPS");
    auto* label = go->AddComponent<Engine::UI::Label>();
    auto* fps = go->AddComponent<Corvant::FPSDisplay>();
    Tick(); // starts it: the label is taken, the frame counted
    fps->FramesCount = c.frames;
    fps->ElapsedTime = c.seconds;
    Tick();
    EXPECT_EQ(label->Text(), c.text);
    EXPECT_EQ(label->GetColor(), c.color);
    EXPECT_EQ(fps->FramesCount, 0);
    EXPECT_FLOAT_EQ(fps->ElapsedTime, 0.0f);
}

const Engine::Color Green(0.0f, 1.0f, 0.0f, 1.0f);
const Engine::Color Yellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
const Engine::Color Red(1.0f, 0.0f, 0.0f, 1.0f);

INSTANTIATE_TEST_SUITE_P(Rates, FPSDisplayTest,
                         ::testing::Values(FpsCase{30, 0.5f, "60 FPS", Green}, FpsCase{13, 0.5f, "26 FPS", Green},
                                           FpsCase{12, 0.5f, "24 FPS", Yellow}, FpsCase{15, 1.0f, "15 FPS", Yellow},
                                           FpsCase{7, 0.5f, "14 FPS", Red}, FpsCase{29, 1.0f, "29 FPS", Green}));

TEST_F(SmallComponentsTest, TheFrameRateLabelCountsRealFramesUntilItsInterval)
{
    Engine::GameObject* go = world->CreateGameObject("FPS");
    auto* label = go->AddComponent<Engine::UI::Label>();
    go->AddComponent<Corvant::FPSDisplay>();
    Tick(32); // 0.5 s of 1/64 s frames, counted
    EXPECT_EQ(label->Text(), "");
    Tick();
    EXPECT_EQ(label->Text(), "64 FPS");
}

class CountingCloud : public Corvant::ACloudService
{
};

TEST_F(SmallComponentsTest, TheCloudBaseReportsAFailedLoadToItsListeners)
{
    auto* cloud = world->CreateGameObject("Cloud")->AddComponent<CountingCloud>();
    cloud->CloudLoad(); // nobody listens: nothing to raise
    std::vector<bool> results;
    cloud->EventOnCloudSaveLoaded.Add([&](bool b) { results.push_back(b); });
    cloud->CloudLoad();
    cloud->OnLoadComplete(true);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

} // namespace
