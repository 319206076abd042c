/*
 * Lays out the match HUD at several screen sizes and compares the rectangles of its controls. Each
 * size is set on the input state, then a tick and a layout pass carry it to the widgets, and only
 * then are the rectangles read. The small helpers do the geometry, and the labels kept with the
 * rectangles let a failure name the controls and the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Joystick.h"
#include "engine/UI/RectTransform.h"
#include "game/UI/Playground/Boosts/UIActivatedBoosts.h"
#include "game/UI/Playground/Boosts/UISpeedUpButton.h"
#include "game/UI/Playground/Boosts/UIUserBoosts.h"
#include "game/UI/Playground/UIScoresPanel.h"
#include "game/UI/Playground/UITasks.h"
#include "tests/game/UI/Playground/HudFixture.h"

using namespace NemoraTest;

namespace
{

// A control that exactly touches the screen's edge still counts as inside.
bool Inside(const Engine::Rect& Inner, const Engine::Vector2& Screen)
{
    return Inner.x >= 0.0f && Inner.y >= 0.0f && Inner.x + Inner.width <= Screen.x &&
           Inner.y + Inner.height <= Screen.y;
}

// Touching edges do not count as an overlap: with one rect from x 0 to 100 and another starting at
// 100, the test 100 < 100 is false.
bool Overlap(const Engine::Rect& a, const Engine::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Engine::Rect RectOf(const Engine::Component& Widget)
{
    // The cast is needed because callers such as the speed button hold a const reference, while Of
    // is given a mutable object.
    return Engine::UI::RectTransform::Of(const_cast<Engine::GameObject&>(Widget.gameObject())).ScreenRect();
}

} // namespace

// Desktop windows, a portrait phone window and phones either way up: every control on screen, none
// over another, all at the same size relative to the screen's shorter side.
TEST_F(HudTest, TheHudFitsLandscapeAndPortraitScreensWithoutOverlaps)
{
    Start();
    Engine::UI::Canvas& canvas = *Screen().gameObject().GetComponent<Engine::UI::Canvas>();
    const Nemora::UISpeedUpButton& speed = *world->FindObjectOfType<Nemora::UISpeedUpButton>();
    const std::vector<Engine::Vector2> screens{{1280, 720},  {1920, 1080}, {720, 1280},
                                               {1080, 1920}, {2400, 1080}, {1080, 2400}};
    for (const Engine::Vector2& size : screens)
    {
        world->GetService<Engine::InputState>().SetScreenSize(size);
        Tick();
        // Without this pass the rectangles read below could still belong to the previous size.
        canvas.UpdateLayout();
        const std::vector<std::pair<std::string, Engine::Rect>> parts{
            {"leaderboard", RectOf(*Screen().ScoresPanel.Get())},
            {"goal", RectOf(*Screen().UITasks.Get())},
            {"effects", RectOf(*Screen().EffectsIndications.Get())},
            {"boosts", RectOf(*Screen().UserBoosts.Get())},
            {"speed", RectOf(speed)},
            {"joystick", Player().JInput->Background().ScreenRect()},
        };
        const std::string where =
            std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
        for (std::size_t i = 0; i < parts.size(); ++i)
        {
            EXPECT_TRUE(Inside(parts[i].second, size)) << parts[i].first << " on " << where;
            // Starting at i + 1 compares each pair once: six controls make 15 pairs.
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
                    << parts[i].first << " over " << parts[j].first << " on " << where;
        }
        const float shorter = std::min(size.x, size.y);
        // The index relies on the order of the list above, where 4 is the speed button. On
        // 1080x2400 the shorter side is 1080, so the width must be 150 * 1080 / 720 = 225, give or
        // take 1.
        EXPECT_NEAR(parts[4].second.width, 150.0f * shorter / 720.0f, 1.0f)
            << "speed button size on " << where;
        // Index 0 is the leaderboard. Twelve rows of 20 need more than 240 at a shorter side of
        // 720, and more than 360 at 1080.
        EXPECT_GT(parts[0].second.height, 12 * 20.0f * shorter / 720.0f) << "a row per worm on " << where;
    }
}
