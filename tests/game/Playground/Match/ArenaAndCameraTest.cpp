/*
 * Checks the arena and the camera of a match that has been set up: which spawn point is handed
 * out, where the borders go, and how the lens follows the score. Build() must run first, since
 * Game(), State() and PlayerWorm() are used on its result. Tests that need known positions then
 * replace the spawn points and set the indexes by hand, because the set-up has already used some.
 * The camera is checked in two steps: a change of score or factor sets AIMFOV, and each frame
 * moves the lens part of the way there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Physics/Collider2D.h"
#include "engine/Render/Camera.h"
#include "engine/Render/FollowCamera.h"
#include "engine/Render/SpriteRenderer.h"
#include "game/Playground/Camera/PlaygroundCameraController.h"
#include "tests/game/Playground/Match/MatchFixture.h"

using namespace NemoraTest;

namespace
{

class ArenaTest : public MatchTest
{
protected:
    // Replaces the arena's spawn points with these positions.
    void Points(std::initializer_list<Engine::Vector3> positions)
    {
        // Only the list is replaced: the old point objects stay in the world, and neither index is
        // reset. A test that depends on the starting point has to set the index itself.
        auto& env = *Game().Env.Get();
        env.AvailableSpawnPoints.clear();
        for (const Engine::Vector3& p : positions)
        {
            Engine::GameObject* go = world->CreateGameObject("Point");
            go->transform().SetPosition(p);
            env.AvailableSpawnPoints.emplace_back(go);
        }
    }
};

} // namespace

TEST_F(ArenaTest, SpawnPointsGoRoundRobinFromTheCurrentIndex)
{
    Build();
    Points({{10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
    auto& env = *Game().Env.Get();
    // The index names the point handed out next and moves on after the call. Starting at 2, the
    // last of three, the second call already has to wrap round to 0.
    env.SpawnPointIndex = 2;
    for (float x : {30.0f, 10.0f, 20.0f, 30.0f})
        EXPECT_EQ(env.GetSpawnPoint().x, x);
}

TEST_F(ArenaTest, TheSetUpStartsTheWormOnASpawnPointOfTheSceneLayout)
{
    Build();
    const Engine::Vector3 p = PlayerWorm().POS();
    const std::vector<Engine::Vector2> layout =
        Nemora::PlaygroundScene::SpawnLayout(Game().Env->Size.x, static_cast<int>(State().AllControllers.size()));
    ASSERT_EQ(Game().Env->AvailableSpawnPoints.size(), layout.size());
    int on = 0;
    for (std::size_t i = 0; i < layout.size(); ++i)
    {
        const Engine::Vector3 point = Game().Env->AvailableSpawnPoints[i]->transform().Position();
        EXPECT_EQ(Engine::Vector2(point.x, point.y), layout[i]) << i;
        // Counts the points that lie exactly on the worm. The sum must be 1, so a worm beside the
        // points and two points in one place would both fail.
        on += point == p;
    }
    EXPECT_EQ(on, 1);
}

TEST_F(ArenaTest, ARespawnPointMustBeMoreThan75UnitsFromThePlayersHead)
{
    Build();
    auto& env = *Game().Env.Get();
    struct Case
    {
        Engine::Vector3 head;
        float expectedX;
        const char* why;
    };
    const Case cases[] = {
        {{0, 0, 0}, 10.0f, "head at the origin: the round robin's next point"},
        {{100, 0, 0}, 175.01f, "75 exactly does not qualify, 75.01 does"},
        {{130, 0, 0}, 10.0f, "nothing far enough: the round robin's next point"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        Points({{10, 0, 0}, {175, 0, 0}, {175.01f, 0, 0}});
        // Both indexes go back to 0 for each case. The fallback answers from the round robin and
        // moves it on, so without the reset the third case would get the point after 10.
        env.SpawnPointIndex = 0;
        env.RespawnPointIndex = 0;
        PlayerWorm().SetPOS(c.head);
        EXPECT_FLOAT_EQ(env.GetRespawnPoint().x, c.expectedX);
    }
}

TEST_F(ArenaTest, WithoutSpawnPointsTheOriginIsAnsweredAndLogged)
{
    Build();
    Points({});
    // Drops whatever the set-up logged, so the message found below must come from the two calls.
    log.Clear();
    EXPECT_EQ(Game().Env->GetSpawnPoint(), Engine::Vector3(0.0f));
    EXPECT_EQ(Game().Env->GetRespawnPoint(), Engine::Vector3(0.0f));
    EXPECT_TRUE(log.ContainsSubstring("No spawn points"));
}

TEST_F(ArenaTest, ADestroyedSpawnPointIsSkippedAndLogged)
{
    Build();
    auto& env = *Game().Env.Get();
    Points({{10, 0, 0}, {175, 0, 0}, {250, 0, 0}});
    Engine::Destroy(env.AvailableSpawnPoints[1].Get());
    log.Clear();
    env.SpawnPointIndex = 0;
    for (float x : {10.0f, 250.0f, 10.0f})
        EXPECT_EQ(env.GetSpawnPoint().x, x) << "never the origin";
    // The first call gives 10, the second meets the destroyed point 1, logs it and goes on to 250,
    // and the third wraps to 10 without reaching point 1 again. That makes one error for three
    // calls.
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(log.ContainsSubstring("spawn point 1"));

    PlayerWorm().SetPOS(Engine::Vector3(100, 0, 0));
    env.RespawnPointIndex = 0;
    EXPECT_EQ(env.GetRespawnPoint().x, 250.0f) << "the far point after the destroyed one";

    Engine::Destroy(env.AvailableSpawnPoints[0].Get());
    Engine::Destroy(env.AvailableSpawnPoints[2].Get());
    // The list still has three entries, but none is alive. This must end like an empty list
    // instead of searching on for ever.
    EXPECT_EQ(env.GetSpawnPoint(), Engine::Vector3(0.0f));
    EXPECT_TRUE(log.ContainsSubstring("No spawn points"));
}

TEST_F(ArenaTest, BordersAreSizedAndPlacedFromTheArenaAndAFifthIsLeftAlone)
{
    Build();
    auto& env = *Game().Env.Get();
    Engine::GameObject* fifth = world->CreateGameObject("Border4");
    fifth->transform().SetPosition(Engine::Vector3(7, 7, 0));
    env.Borders.emplace_back(fifth);
    env.Size = Engine::Vector2(100, 60);
    env.Init();
    // The borders stand half the size from the centre: 100 / 2 = 50 to the left and right, 60 / 2
    // = 30 above and below. Their order in the list decides which side each one takes.
    const Engine::Vector3 expected[4] = {{-50, 0, 0}, {50, 0, 0}, {0, 30, 0}, {0, -30, 0}};
    const float lengths[4] = {100, 100, 60, 60};
    for (int i = 0; i < 4; ++i)
    {
        Engine::GameObject* b = env.Borders[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(b->transform().Position(), expected[i]) << i;
        EXPECT_EQ(b->GetComponent<Engine::BoxCollider2D>()->Size(), Engine::Vector2(lengths[i], 2.0f)) << i;
        EXPECT_EQ(b->GetComponent<Engine::SpriteRenderer>()->Size(), Engine::Vector2(lengths[i], 2.0f)) << i;
    }
    EXPECT_EQ(fifth->transform().Position(), Engine::Vector3(7, 7, 0));

    // Three borders are too few for the four sides; Init() must log this and return without
    // reaching past the end of the list.
    env.Borders.resize(3);
    log.Clear();
    env.Init();
    EXPECT_TRUE(log.ContainsSubstring("Border objects are not set!"));
}

TEST_F(ArenaTest, TheCameraAimFollowsThePlayersScoreWithinItsLimits)
{
    Build();
    // Lens curve: 10 + score / 2.
    Nemora::Configs::I()->PlayConfig->WormPointsConfig->CameraFOV =
        Nemora::AnimationCurve({{0.0f, 10.0f, 0.5f, 0.5f}, {200.0f, 110.0f, 0.5f, 0.5f}});
    auto& cam = *Game().CamController.Get();
    struct Case
    {
        int score; // total
        // The curve's value held between 20 and 90: a score of 40 gives 10 + 20 = 30, 200 gives
        // 110 and is cut to 90, and 0 gives 10 and is raised to 20.
        float aim;
    };
    // Each case changes the score, so each re-aims (the first from the scene's opening lens).
    for (const Case c : {Case{40, 30.0f}, Case{200, 90.0f}, Case{0, 20.0f}})
    {
        // UpdateScore takes a change and not a total, so the current score is subtracted first:
        // going from 40 to 200 passes 160.
        PlayerWorm().UpdateScore(c.score - PlayerWorm().Score());
        EXPECT_FLOAT_EQ(cam.AIMFOV, c.aim) << c.score;
    }
    PlayerWorm().UpdateScore(40 - PlayerWorm().Score()); // curve 30
    cam.UpdateCamFOVMF(1.5f, PlayerWorm().Score());
    EXPECT_FLOAT_EQ(cam.AIMFOV, 45.0f);
    // Factors multiply onto the one already set, so the reciprocal takes the first back: 30 * 1.5
    // = 45, then 45 / 1.5 = 30.
    cam.UpdateCamFOVMF(1.0f / 1.5f, PlayerWorm().Score());
    EXPECT_FLOAT_EQ(cam.AIMFOV, 30.0f);
}

TEST_F(ArenaTest, TheLensClosesTheFrameTimesShareOfTheGapAndFollowsTheHead)
{
    Build();
    auto& cam = *Game().CamController.Get();
    Engine::FollowCamera& rig = *cam.VCam.Get();
    EXPECT_TRUE(rig.Follow().Is(&PlayerWorm().TRANS()->gameObject()));
    EXPECT_TRUE(rig.LookAt().Is(&PlayerWorm().TRANS()->gameObject()));
    rig.GetLens().fieldOfView = 20.0f;
    cam.AIMFOV = 84.0f;
    // Each frame covers a share of the remaining gap equal to its time in seconds: 20 + (84 - 20)
    // * 0.25 = 36, then 36 + (84 - 36) * 0.25 = 48. The steps shrink as the lens nears its aim.
    Tick(1, 0.25f);
    EXPECT_FLOAT_EQ(rig.GetLens().fieldOfView, 36.0f);
    Tick(1, 0.25f);
    EXPECT_FLOAT_EQ(rig.GetLens().fieldOfView, 48.0f);
}
