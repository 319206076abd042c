// The arena's spawn points against the authored match: one for every worm, farther apart than the
// longest worm at the start is long, and far enough inside the borders for a few seconds of crawl.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/Assets/Assets.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/Playground/PlaygroundScene.h"
#include "tests/game/Configs/ConfigTestUtil.h"
#include "tests/game/Playground/PawnFixture.h"

using namespace Nemora;

namespace
{

class SpawnLayoutTest : public NemoraTest::PawnTest
{
protected:
    // Seconds a worm at the start must be able to crawl straight at a border before it meets it.
    static constexpr float SecondsToAWall = 4.0f;

    void SetUp() override
    {
        Engine::Assets& assets = world->GetService<Engine::Assets>();
        assets.SetRoot(NemoraTest::SourceAssets());
        RegisterConfigAssets(assets, ConfigArtOptions{false});
        config = assets.Load<PlaygroundConfigSO>(ConfigAssets::PlaygroundConfigAddress);
        ASSERT_TRUE(config);
        Arena(config->InitialWormLength);
        Configs::I()->PlayConfig = config;
    }

    struct Stretch
    {
        float length = 0.0f; // head to the farthest segment
        float speed = 0.0f;  // head, world units a second
    };
    // A worm with Score crawls straight on an empty plane until its body has unrolled behind it.
    Stretch Crawl(int Score, float X)
    {
        auto* controller = MakeController();
        Pawn* worm = Worm(*controller, 1, Engine::Vector3(X, 0.0f, 0.0f));
        if (Score > 0)
            worm->UpdateScore(Score);
        Tick(64 * 10);
        const Engine::Vector3 from = worm->POS();
        Tick(64);
        Stretch s;
        s.speed = glm::length(worm->POS() - from);
        for (const auto& part : worm->Body)
            s.length = std::max(s.length, glm::length(part->transform().Position() - worm->POS()));
        return s;
    }

    std::shared_ptr<PlaygroundConfigSO> config;
};

TEST_F(SpawnLayoutTest, EveryWormHasItsOwnPointLongerThanAWormFromTheNextAndClearOfTheWalls)
{
    const Stretch player = Crawl(0, -200.0f);
    const Stretch rival = Crawl(std::max(config->InitialRoomScoreRange.y - 1, 0), 200.0f);
    ASSERT_GT(player.length, 1.0f);
    ASSERT_GT(rival.length, player.length) << "the biggest rival at the start is the longest worm";
    const float longest = std::max(player.length, rival.length);
    const float fastest = std::max(player.speed, rival.speed);

    const float side = config->ArenaSize.x;
    const std::vector<Engine::Vector2> points = PlaygroundScene::SpawnLayout(side, config->WormCount);
    ASSERT_GE(static_cast<int>(points.size()), config->WormCount);
    float closest = 1e9f;
    float nearestWall = 1e9f;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        nearestWall = std::min(nearestWall, side / 2.0f - std::max(std::abs(points[i].x), std::abs(points[i].y)));
        for (std::size_t j = i + 1; j < points.size(); ++j)
            closest = std::min(closest, glm::length(points[i] - points[j]));
    }
    EXPECT_GT(closest, longest) << "two spawn points closer than a start worm is long";
    EXPECT_GE(nearestWall / fastest, SecondsToAWall) << "a spawn point too near a wall";
    // A new worm faces +y: no point straight ahead of it lies within a worm's length.
    for (const Engine::Vector2& a : points)
        for (const Engine::Vector2& b : points)
        {
            if (b.y > a.y && std::abs(b.x - a.x) < 1.0f)
            {
                EXPECT_GT(b.y - a.y, longest) << a.x << "," << a.y;
            }
        }
}

// A table of arenas and worm counts: however many worms, each has a point inside the arena, and a
// small match still gets the spread a computer worm's return needs.
TEST_F(SpawnLayoutTest, TheLayoutGrowsWithTheWormsAndStaysInsideTheArena)
{
    struct Case
    {
        float side;
        int worms;
    };
    for (const Case c : {Case{220.0f, 1}, Case{220.0f, 12}, Case{220.0f, 16}, Case{240.0f, 9}, Case{100.0f, 12},
                         Case{220.0f, 100}})
    {
        const std::vector<Engine::Vector2> points = PlaygroundScene::SpawnLayout(c.side, c.worms);
        EXPECT_GE(static_cast<int>(points.size()), std::max(c.worms, PlaygroundScene::MinSpawnPoints))
            << c.side << " " << c.worms;
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            EXPECT_LT(std::max(std::abs(points[i].x), std::abs(points[i].y)), c.side / 2.0f)
                << c.side << " " << c.worms;
            for (std::size_t j = i + 1; j < points.size(); ++j)
                EXPECT_GT(glm::length(points[i] - points[j]), 1.0f) << c.side << " " << c.worms;
        }
    }
}

} // namespace
