/*
 * Checks the ExtensionMethods helpers one group at a time: vector maths, random picks, screen and
 * canvas coordinates, item matching, safe list access, text, hierarchy search and sprite loading.
 * The random tests queue exact results with ScriptInts on the world's generator, and unused
 * entries stay queued for later calls in the same test. Camera tests call MakeCamera only once
 * they have checked the answer without one. Sprite loads need ticks before their result shows on
 * the image.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Assets/Assets.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Image.h"
#include "framework/Utils/ExtensionMethods.h"
#include "tests/engine/EngineTestUtil.h"

using Corvant::ExtensionMethods;
using Corvant::Item;
using Engine::Vector2;
using Engine::Vector3;

namespace
{
class ExtensionMethodsTest : public EngineTest::WorldTest
{
  protected:
    // An orthographic camera 10 units behind the plane z = 0, 5 units of half height on 1280x720.
    Engine::Camera* MakeCamera()
    {
        Engine::GameObject* go = world->CreateGameObject("Main Camera");
        // WorldToCanvasCoords takes no camera argument, so it has to find one in the world; the
        // tag marks this camera as the main one.
        go->SetTag("MainCamera");
        go->transform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        return go->AddComponent<Engine::Camera>();
    }
};
} // namespace

TEST_F(ExtensionMethodsTest, RotateIsCounterClockwiseInDegrees)
{
    const Vector2 r = ExtensionMethods::Rotate(Vector2(1.0f, 0.0f), 90.0f);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
    const Vector2 s = ExtensionMethods::Rotate(Vector2(0.0f, 2.0f), -90.0f);
    EXPECT_NEAR(s.x, 2.0f, 1e-6f);
    EXPECT_NEAR(s.y, 0.0f, 1e-6f);
}

TEST_F(ExtensionMethodsTest, AngleIsClockwiseFromUp)
{
    // The result lies in [0, 360): left is 270, not -90, and the zero vector, which has no
    // direction, answers 0.
    const std::pair<Vector2, float> cases[] = {
        {{0, 1}, 0}, {{1, 0}, 90}, {{0, -1}, 180}, {{-1, 0}, 270}, {{0, 0}, 0}, {{1, 1}, 45}, {{-1, 1}, 315},
    };
    for (const auto& [v, deg] : cases)
        EXPECT_NEAR(ExtensionMethods::Angle(v), deg, 1e-4f) << v.x << "," << v.y;
    // Just left of up is about -0.057 degrees, which must wrap to about 359.94 and not round up to
    // 360.
    const float almost = ExtensionMethods::Angle(Vector2(-0.001f, 1.0f));
    EXPECT_LT(almost, 360.0f);
    EXPECT_GT(almost, 359.9f);
}

TEST_F(ExtensionMethodsTest, RandomPicksAnElementOrTheDefault)
{
    EXPECT_EQ(ExtensionMethods::Random(std::vector<int>{}), 0);
    EXPECT_EQ(ExtensionMethods::Random(std::vector<std::string>{}), "");
    // The scripted numbers serve as indices: 2 picks "c", then 0 picks "a".
    world->GetRandom().ScriptInts({2, 0});
    const std::vector<std::string> names{"a", "b", "c"};
    EXPECT_EQ(ExtensionMethods::Random(names), "c");
    EXPECT_EQ(ExtensionMethods::Random(names), "a");
}

TEST_F(ExtensionMethodsTest, RndNumsDrawsDistinctValues)
{
    EXPECT_TRUE(ExtensionMethods::RndNums(5, 5, 0).empty());
    EXPECT_TRUE(ExtensionMethods::RndNums(5, 3, 1).empty());
    // The upper bound is excluded, so 3 to 7 holds four values. Asking for all four returns them
    // in order, and asking for five, as on the next line, gives an empty list instead of a partial
    // one.
    EXPECT_EQ(ExtensionMethods::RndNums(3, 7, 4), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_TRUE(ExtensionMethods::RndNums(3, 7, 5).empty());

    const std::vector<int> drawn = ExtensionMethods::RndNums(-50, 50, 10);
    ASSERT_EQ(drawn.size(), 10u);
    for (int v : drawn)
    {
        EXPECT_GE(v, -50);
        EXPECT_LT(v, 50);
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), v), 1);
    }

    // Draws that keep repeating stop after the hundredth.
    std::vector<int> sevens(150, 7);
    for (int v : sevens)
        world->GetRandom().ScriptInts({v});
    // A hundred draws all give 7, so the call gives up with one value although three were asked
    // for. Callers can get fewer values than they requested.
    EXPECT_EQ(ExtensionMethods::RndNums(0, 10, 3), std::vector<int>{7});
    world->GetRandom().ScriptInts({1, 2});
    // The 50 leftover sevens come first: one is kept, 49 are rejected as repeats, then 1 completes
    // the pair after 51 draws. The scripted 2 is never drawn.
    EXPECT_EQ(ExtensionMethods::RndNums(0, 10, 2), (std::vector<int>{7, 1})); // 50 sevens were left
}

TEST_F(ExtensionMethodsTest, RandomNearStaysInItsRange)
{
    // Scripted values outside the requested range are pulled to its nearest end. RandomNear(1, 5)
    // would span -4 to 6, but its lower end is raised to 1, so -100 gives 1 and 100 gives 5.
    world->GetRandom().ScriptInts({-100, 100});
    EXPECT_EQ(ExtensionMethods::RandomNear(1, 5), 1); // clamped into [1, 6)
    EXPECT_EQ(ExtensionMethods::RandomNear(1, 5), 5);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ExtensionMethods::RandomNear(0, 0), 1);
    // Adding the spread to the largest int would overflow; the result has to stay near the top
    // instead of wrapping to a negative number.
    const int big = ExtensionMethods::RandomNear(std::numeric_limits<int>::max(), 10);
    EXPECT_GE(big, std::numeric_limits<int>::max() - 10);
}

TEST_F(ExtensionMethodsTest, NearInCircleKeepsDepth)
{
    for (int i = 0; i < 50; ++i)
    {
        const Vector3 p = ExtensionMethods::NearInCircleRaidus(Vector3(10.0f, -4.0f, 3.0f), 2.0f);
        // The centre's y is -4, hence the plus sign. The small tolerance covers float rounding for
        // points on the rim.
        EXPECT_LE(std::hypot(p.x - 10.0f, p.y + 4.0f), 2.0f + 1e-5f);
        EXPECT_EQ(p.z, 3.0f);
    }
}

TEST_F(ExtensionMethodsTest, OnScreenTestIsStrictAndWidenedByMargins)
{
    const Vector2 screen(1280.0f, 720.0f);
    EXPECT_FALSE(ExtensionMethods::IsOnScreenPoint({0.0f, 100.0f}, screen, 0, 0)); // exactly on the left edge
    EXPECT_TRUE(ExtensionMethods::IsOnScreenPoint({0.5f, 100.0f}, screen, 0, 0));
    EXPECT_FALSE(ExtensionMethods::IsOnScreenPoint({1280.0f, 100.0f}, screen, 0, 0));
    EXPECT_TRUE(ExtensionMethods::IsOnScreenPoint({-10.0f, 100.0f}, screen, 20, 0));
    // A negative margin narrows the area: with -20 the left limit moves in to x = 20, so 10 is
    // outside. In the next check a margin of 5 puts the upper limit at 725, below 730.
    EXPECT_FALSE(ExtensionMethods::IsOnScreenPoint({10.0f, 100.0f}, screen, -20, 0));
    EXPECT_FALSE(ExtensionMethods::IsOnScreenPoint({100.0f, 730.0f}, screen, 0, 5));

    EXPECT_FALSE(ExtensionMethods::IsOnScreen(nullptr, Vector3(0.0f), 0, 0));
    Engine::Camera* cam = MakeCamera();
    EXPECT_TRUE(ExtensionMethods::IsOnScreen(cam, Vector3(0.0f), 0, 0));
    // The view is 10 units high on 720 pixels, 72 pixels a unit, so y = 5.5 lands at 360 + 396 =
    // 756. That is off the screen, but inside the 820 limit once the margin is 100.
    EXPECT_FALSE(ExtensionMethods::IsOnScreen(cam, Vector3(0.0f, 5.5f, 0.0f), 0, 0));
    EXPECT_TRUE(ExtensionMethods::IsOnScreen(cam, Vector3(0.0f, 5.5f, 0.0f), 0, 100));
}

TEST_F(ExtensionMethodsTest, CanvasCoordinatesAreRelativeToTheCentre)
{
    // Without a main camera the call logs an error and answers zero, which is also the valid
    // answer for the centre; only the log tells the two apart.
    EXPECT_EQ(ExtensionMethods::WorldToCanvasCoords(Vector3(0.0f), Vector2(800, 600)), Vector2(0.0f));
    EXPECT_EQ(log.ErrorCount(), 1u); // no camera yet
    MakeCamera();
    const Vector2 centre = ExtensionMethods::WorldToCanvasCoords(Vector3(0.0f), Vector2(800, 600));
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    // y = 5 is the top edge of the view, so it maps to half the canvas height, 600 / 2 = 300,
    // measured from the centre.
    const Vector2 top = ExtensionMethods::WorldToCanvasCoords(Vector3(0.0f, 5.0f, 0.0f), Vector2(800, 600));
    EXPECT_NEAR(top.y, 300.0f, 1e-2f);
}

TEST_F(ExtensionMethodsTest, ItemTests)
{
    const Item soft("Resource", "SOFT", 1, 0), box("LootBox", "B1", 1, 0), none;
    EXPECT_TRUE(ExtensionMethods::TypeUIDEqual(soft, Item("Resource", "SOFT", 99, 5)));
    EXPECT_FALSE(ExtensionMethods::TypeUIDEqual(soft, Item("Resource", "RATING", 1, 0)));
    // An empty type or UID matches nothing, not even an identical item, so two default items never
    // count as equal.
    EXPECT_FALSE(ExtensionMethods::TypeUIDEqual(Item("", "SOFT", 0, 0), Item("", "SOFT", 0, 0)));
    EXPECT_FALSE(ExtensionMethods::TypeUIDEqual(none, none));
    const std::vector<Item> list{box, Item("Resource", "SOFT", 7, 0), Item("Resource", "SOFT", 8, 0)};
    ASSERT_NE(ExtensionMethods::GetFirstWithTypeUID(list, soft), nullptr);
    // Two entries match; the amount of 7 shows that the earlier one is returned. Amount plays no
    // part in the match, since the item searched for has 1.
    EXPECT_EQ(ExtensionMethods::GetFirstWithTypeUID(list, soft)->Amount, 7);
    EXPECT_EQ(ExtensionMethods::GetFirstWithTypeUID(list, Item("Hat", "1", 0, 0)), nullptr);
    EXPECT_TRUE(ExtensionMethods::IsLootBox(box));
    EXPECT_FALSE(ExtensionMethods::IsLootBox(soft));
    EXPECT_TRUE(ExtensionMethods::IsResource(soft));
    EXPECT_FALSE(ExtensionMethods::IsResource(none));
}

TEST_F(ExtensionMethodsTest, SafeAccessAnswersTheDefaultOutsideTheList)
{
    const std::vector<int> v{4, 5};
    EXPECT_EQ(ExtensionMethods::GetSafe(v, 1), 5);
    EXPECT_EQ(ExtensionMethods::GetSafe(v, -1), 0);
    EXPECT_EQ(ExtensionMethods::GetSafe(v, 2), 0);
    // The fixed-size array follows the same rule as the vector: an index equal to the size is
    // already outside and gives a default value.
    const std::array<Vector2, 2> a{Vector2(1.0f), Vector2(2.0f)};
    EXPECT_EQ(ExtensionMethods::GetSafe(a, 2), Vector2(0.0f));
    EXPECT_TRUE(ExtensionMethods::IsNullOrEmpty<int>(nullptr));
    EXPECT_TRUE(ExtensionMethods::IsNullOrEmpty(std::vector<int>{}));
    EXPECT_FALSE(ExtensionMethods::IsNullOrEmpty(&v));
}

TEST_F(ExtensionMethodsTest, TextHelpers)
{
    EXPECT_TRUE(ExtensionMethods::NotNulAndEmpty(std::string("x")));
    EXPECT_FALSE(ExtensionMethods::NotNulAndEmpty(std::string()));
    EXPECT_FALSE(ExtensionMethods::NotNulAndEmpty(std::nullopt));
    // Spaces, carriage returns and line feeds go, but the tab stays.
    EXPECT_EQ(ExtensionMethods::RemoveNewLinesAndSpaces(std::string(" a b\r\n\tc ")), "ab\tc");
    EXPECT_EQ(ExtensionMethods::RemoveNewLinesAndSpaces(std::nullopt), "");

    // Percentages round down, not to nearest: 25.6 becomes 25 and -0.1 becomes -1. NaN reads as 0,
    // and values too large for an int stop at its limits, as with 3e7, whose 3e9 percent exceeds
    // 2147483647.
    const std::pair<float, const char*> percents[] = {
        {0.256f, "25%"},
        {1.0f, "100%"},
        {-0.001f, "-1%"},
        {0.0f, "0%"},
        {std::numeric_limits<float>::quiet_NaN(), "0%"},
        {std::numeric_limits<float>::infinity(), "2147483647%"},
        {-std::numeric_limits<float>::infinity(), "-2147483648%"},
        {3e7f, "2147483647%"},
    };
    for (const auto& [v, text] : percents)
        EXPECT_EQ(ExtensionMethods::ToPercent(v, true), text) << v;
    EXPECT_EQ(ExtensionMethods::ToPercent(0.5f, false), "50");
}

TEST_F(ExtensionMethodsTest, FindTransformSearchesDepthFirst)
{
    Engine::GameObject* root = world->CreateGameObject("Root");
    Engine::GameObject* a = world->CreateGameObject("A", &root->transform());
    Engine::GameObject* target1 = world->CreateGameObject("Target", &a->transform());
    world->CreateGameObject("Target", &root->transform());
    // Two objects share the name. The one under A is deeper, but A's branch is searched in full
    // before the root's next child, so it wins; a search level by level would return the other.
    EXPECT_EQ(ExtensionMethods::FindTransform(&root->transform(), std::string("Target")),
              &target1->transform());
    EXPECT_EQ(ExtensionMethods::FindTransform(&root->transform(), std::string("Root")), &root->transform());
    EXPECT_EQ(ExtensionMethods::FindTransform(&root->transform(), std::string("Nope")), nullptr);
    // An empty or absent name finds nothing rather than matching some unnamed object.
    EXPECT_EQ(ExtensionMethods::FindTransform(&root->transform(), std::string()), nullptr);
    EXPECT_EQ(ExtensionMethods::FindTransform(&root->transform(), std::nullopt), nullptr);
}

namespace
{
// An empty component whose only job is to own the coroutines started in the sprite test.
struct Runner : Engine::Component
{
};
} // namespace

TEST_F(ExtensionMethodsTest, SpritesLoadIntoImagesOnALaterFrame)
{
    // A null texture is enough here, because the test compares sprite pointers and never draws.
    auto texture = std::shared_ptr<Engine::Texture>();
    auto icon = Engine::Sprite::Create("Icon", texture);
    world->GetService<Engine::Assets>().RegisterValue<Engine::Sprite>("Assets/Icons/Soft.png", icon);
    world->GetService<Engine::Assets>().RegisterText("Assets/Icons/NotASprite.png", "text");
    Engine::GameObject* go = world->CreateGameObject("Icon");
    Engine::UI::Image* image = go->AddComponent<Engine::UI::Image>();
    Runner* runner = go->AddComponent<Runner>();

    Engine::RoutineHandle h = runner->StartCoroutine(
        ExtensionMethods::LoadSprite(Engine::Ref<Engine::UI::Image>(image), "Assets/Icons/Soft.png"));
    // Starting the coroutine doesn't set the sprite within the same call; callers must allow for
    // frames in which the image still shows its old content.
    EXPECT_EQ(image->GetSprite(), nullptr);
    Tick(2);
    EXPECT_EQ(image->GetSprite(), icon);

    Engine::RoutineHandle missing = runner->StartCoroutine(
        ExtensionMethods::LoadSprite(Engine::Ref<Engine::UI::Image>(image), "Assets/Icons/Missing.png"));
    Tick(2);
    EXPECT_EQ(image->GetSprite(), icon); // a failed load changes nothing, silently
    EXPECT_EQ(log.ErrorCount(), 0u);

    // The asset exists but is text. The callback form leaves the image alone, whereas the
    // coroutine form below clears it, so the two are not interchangeable for an asset of the wrong
    // type.
    ExtensionMethods::LoadSpriteAsync(image, "Assets/Icons/NotASprite.png");
    Tick(2);
    EXPECT_EQ(image->GetSprite(), icon); // the callback form sets only a loaded sprite
    Engine::RoutineHandle wrong = runner->StartCoroutine(
        ExtensionMethods::LoadSprite(Engine::Ref<Engine::UI::Image>(image), "Assets/Icons/NotASprite.png"));
    Tick(2);
    EXPECT_EQ(image->GetSprite(), nullptr); // not a sprite: the image gets none

    // The image is blank at this point, so finding the icon afterwards proves that the callback
    // form set it.
    ExtensionMethods::LoadSpriteAsync(image, "Assets/Icons/Soft.png");
    Tick(2);
    EXPECT_EQ(image->GetSprite(), icon);
}
