#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/UI/Button.h"
#include "engine/UI/Joystick.h"
#include "engine/UI/RectTransform.h"
#include "game/Playground/Pawn/Move2D.h"
#include "game/Playground/PawnController.h"
#include "game/UI/Playground/UIStartHint.h"
#include "game/UI/Playground/UITestEffectButton.h"
#include "tests/game/UI/Playground/HudFixture.h"

using namespace NemoraTest;

namespace
{
// A touch on the stick's centre: a gesture that does not deflect it.
Engine::Vector2 StickCentre(Nemora::PlayerController& Player)
{
    // The world rectangle's centre is used as a pointer position, which leaves the stick's
    // direction at zero.
    return Player.JInput->Background().WorldRect().Center();
}
} // namespace

TEST_F(HudTest, AFirstTouchAnywhereReleasesTheWormBeginsAJoystickGestureAndLiftingRemovesTheHint)
{
    Start();
    Nemora::UIStartHint& hint = *Screen().MoveHint.Get();
    Engine::UI::Joystick& stick = *Player().JInput.Get();
    ASSERT_TRUE(hint.gameObject().ActiveSelf()) << "shown at match start";
    ASSERT_TRUE(hint.Visual->ActiveSelf());
    ASSERT_FALSE(Player().bActive);

    const Engine::Vector2 touch = StickCentre(Player());
    world->GetService<Engine::InputState>().PointerDown(touch);
    Tick();
    EXPECT_EQ(stick.Direction(), Engine::Vector2(0.0f));
    EXPECT_TRUE(Player().bActive) << "released although the stick did not move";
    EXPECT_TRUE(PlayerWorm().Move->Enabled());
    EXPECT_TRUE(stick.IsHeld()) << "the touch began a joystick gesture";
    EXPECT_FALSE(hint.Visual->ActiveSelf());
    EXPECT_TRUE(hint.gameObject().ActiveSelf());

    world->GetService<Engine::InputState>().PointerMove(touch + Engine::Vector2(0.0f, 300.0f));
    Tick();
    EXPECT_GT(stick.Direction().y, 0.9f) << "drags reach the joystick";

    world->GetService<Engine::InputState>().PointerUp(touch);
    Tick();
    EXPECT_FALSE(hint.gameObject().ActiveSelf());
    EXPECT_FALSE(stick.IsHeld());

    // Shown again the next time the worm is held (a revival, a closed goal panel).
    Game().InvulnerabilityAndMoveHint();
    EXPECT_TRUE(hint.gameObject().ActiveSelf());
    EXPECT_TRUE(hint.Visual->ActiveSelf());
    EXPECT_FALSE(Player().bActive);
}

// The keyboard is the joystick's fallback: a press of W A S D or an arrow while the hint waits
// starts the worm and removes the hint, and the keys steer it; while no hint waits (a goal pause,
// the revive offer) held keys start nothing.
TEST_F(HudTest, AKeyboardDeflectionStartsTheWormLikeTheJoystickOnlyWhileTheHintWaits)
{
    for (const Engine::Key key : {Engine::Key::W, Engine::Key::A, Engine::Key::S, Engine::Key::D, Engine::Key::Up,
                                  Engine::Key::Left})
    {
        SCOPED_TRACE(static_cast<int>(key));
        Start();
        Nemora::UIStartHint& hint = *Screen().MoveHint.Get();
        ASSERT_TRUE(hint.gameObject().ActiveSelf());
        ASSERT_FALSE(Player().bActive);
        auto& input = world->GetService<Engine::InputState>();
        input.KeyDown(key);
        Tick(2);
        EXPECT_TRUE(Player().bActive) << "the key started the worm";
        EXPECT_FALSE(hint.gameObject().ActiveSelf()) << "and removed the hint";
        EXPECT_NE(Nemora::PlayerController::GetKeyboardInput(), Engine::Vector2(0.0f)) << "the key steers";
        input.KeyUp(key);
        Tick();

        // Held still with no hint waiting: keys do not release the worm.
        Player().ToggleMove(false);
        hint.Hide();
        input.KeyDown(key);
        Tick(3);
        EXPECT_FALSE(Player().bActive);
        input.KeyUp(key);
        Tick();
    }
}

TEST_F(HudTest, AStartHintTouchWithoutThePlayersWormStillReachesTheJoystick)
{
    Start();
    Nemora::UIStartHint& hint = *Screen().MoveHint.Get();
    Engine::Ref<Nemora::Pawn> worm = Player().MyPawn;
    Player().MyPawn = Engine::Ref<Nemora::Pawn>();
    const Engine::Vector2 touch = StickCentre(Player());
    world->GetService<Engine::InputState>().PointerDown(touch);
    Tick();
    EXPECT_FALSE(Player().bActive) << "nothing to release";
    EXPECT_TRUE(Player().JInput->IsHeld());
    EXPECT_FALSE(hint.Visual->ActiveSelf());
    world->GetService<Engine::InputState>().PointerUp(touch);
    Player().MyPawn = worm;
    Tick();
    EXPECT_FALSE(hint.gameObject().ActiveSelf());
}

TEST_F(HudTest, TheTestButtonReleasesEveryWormThenHoldsThemAgain)
{
    Start();
    Engine::GameObject* go = world->CreateGameObject("TestEffectButton");
    auto* button = go->AddComponent<Engine::UI::Button>();
    go->AddComponent<Nemora::UITestEffectButton>();
    // Holding every worm first gives the toggle a known start, so the first click must release
    // them.
    State().ToggleMove(false);
    for (bool expected : {true, false, true})
    {
        // Raising the event stands in for a click. Three rounds show that the toggle returns to
        // releasing after it has held the worms.
        button->EventOnClick.Raise();
        for (const auto& controller : State().AllControllers)
            EXPECT_EQ(controller->bActive, expected);
    }
}
