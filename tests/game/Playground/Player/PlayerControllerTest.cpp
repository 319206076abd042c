/*
 * Drives a player controller with injected pointer and key events and checks what reaches the
 * worm's Move component. SetUp builds the arena and the joystick first, because the controller
 * that Player adds picks the joystick up as it is added. Player then leaves the worm held, Deflect
 * drags the stick without letting go, and a Tick turns the input into a direction. The static
 * helpers for keyboard direction and start length are checked on tables of cases.
 */
#include <gtest/gtest.h>

#include "engine/Input/Input.h"
#include "engine/UI/Joystick.h"
#include "game/Playground/Player/PlayerController.h"
#include "tests/engine/UI/UITestUtil.h"
#include "tests/game/Playground/PawnFixture.h"

using namespace Nemora;
using Engine::Key;
using Engine::Vector2;

namespace
{

// A 200x200 joystick base centred at (300, 200) on the match screen, and the player's worm.
class PlayerControllerTest : public EngineTest::UITest
{
protected:
    void SetUp() override
    {
        NemoraTest::BuildArena(*world, 0);
        auto& zone = MakeImage("zone", Engine::Rect{0, 0, 600, 400});
        stick = zone.gameObject().AddComponent<Engine::UI::Joystick>();
        auto& bg = MakeImage("base", Engine::Rect{200, 100, 200, 200}, &RectOf(zone));
        // The base lies over the zone that carries the joystick; as it is no raycast target,
        // presses on it are left to the zone.
        bg.SetRaycastTarget(false);
        stick->SetBackground(&RectOf(bg));
    }
    PlayerController* Player()
    {
        auto* c = world->CreateGameObject("BP_PlayerController")->AddComponent<PlayerController>();
        pawn = NemoraTest::SpawnWorm(*world, *c, 0);
        c->bActive = true;   // the match starts every controller...
        c->ToggleMove(false); // ...and holds the player until the first move
        return c;
    }
    void Deflect(Vector2 p)
    {
        // The press lands on the base's centre, so the deflection comes from the move alone, and
        // the pointer stays down afterwards.
        Events().InjectPointerDown({300, 200});
        Events().InjectPointerMove(p);
    }
    Engine::UI::Joystick* stick = nullptr;
    Pawn* pawn = nullptr;
};

TEST_F(PlayerControllerTest, TheHeldPlayerStartsOnTheFirstDeflectionNotOnTheKeyboard)
{
    PlayerController* c = Player();
    ASSERT_TRUE(c->JInput.Is(stick));
    world->GetService<Engine::InputState>().KeyDown(Key::W);
    Tick(4);
    EXPECT_FALSE(c->bActive) << "keys never start the held worm";
    EXPECT_FALSE(pawn->Move->Enabled());

    Deflect({350, 200}); // direction (0.5, 0)
    Tick();
    EXPECT_TRUE(c->bActive);
    EXPECT_TRUE(pawn->Move->Enabled());
    EXPECT_EQ(pawn->Move->CurrentDirection, Vector2(1.0f, 0.0f)) << "the joystick wins, scaled to length 1";

    Events().InjectPointerUp({350, 200});
    Tick();
    EXPECT_EQ(pawn->Move->CurrentDirection, Vector2(0.0f, 1.0f)) << "W steers while the stick rests";
}

TEST_F(PlayerControllerTest, HoldingReleasesTheJoystick)
{
    PlayerController* c = Player();
    Deflect({300, 300});
    Tick();
    ASSERT_TRUE(c->bActive);
    // No pointer-up is injected, so the release checked below can only come from ToggleMove
    // itself.
    c->ToggleMove(false);
    EXPECT_EQ(stick->Direction(), Vector2(0.0f));
    EXPECT_FALSE(stick->IsHeld());
    Tick();
    EXPECT_FALSE(c->bActive) << "a released stick does not restart it";
}

TEST_F(PlayerControllerTest, KeyboardDirectionsCancelOppositeKeys)
{
    struct Case
    {
        std::vector<Key> held;
        Vector2 dir;
    };
    // Opposite keys give 0 on their axis and leave the other axis alone. Diagonals stay raw: D
    // with S is (1, -1), not scaled to length 1.
    const std::vector<Case> cases = {
        {{}, {0, 0}},
        {{Key::A}, {-1, 0}},
        {{Key::D, Key::S}, {1, -1}},
        {{Key::A, Key::D}, {0, 0}},
        {{Key::A, Key::D, Key::W}, {0, 1}},
        {{Key::W, Key::S, Key::D}, {1, 0}},
    };
    for (const Case& k : cases)
    {
        for (Key key : k.held)
            world->GetService<Engine::InputState>().KeyDown(key);
        Tick();
        EXPECT_EQ(PlayerController::GetKeyboardInput(), k.dir);
        // Key state outlives a pass, so keys left down would add to the next case.
        for (Key key : k.held)
            world->GetService<Engine::InputState>().KeyUp(key);
        Tick();
    }
}

TEST_F(PlayerControllerTest, StartLengthRoundsHalvesToEven)
{
    struct Case
    {
        float coef;
        int base;
        int length;
    };
    // 1.25 x 2 = 2.5 becomes 2 and 1.75 x 2 = 3.5 becomes 4. A base of 0 counts like 1 here, as
    // 2.0 then gives 2, and the negative product -3 ends at 0.
    const Case cases[] = {{0.0f, 10, 0}, {2.0f, 10, 20}, {1.25f, 2, 2}, {1.75f, 2, 4}, {2.0f, 0, 2}, {-1.0f, 3, 0}};
    for (const Case& k : cases)
        EXPECT_EQ(PlayerController::StartLength(k.coef, k.base), k.length) << k.coef << " x " << k.base;
    // Without a root manager there is no bonus: the player's worm starts with no segment.
    PlayerController* c = Player();
    EXPECT_EQ(c->GetInitialSize(), 0);
    EXPECT_EQ(pawn->Body.size(), 0u);
}

TEST_F(PlayerControllerTest, WithoutAJoystickTheKeyboardSteersAlone)
{
    // Destroyed at once, because the controller added next looks for a joystick straight away.
    Engine::DestroyImmediate(&stick->gameObject());
    auto* c = world->CreateGameObject("BP_PlayerController")->AddComponent<PlayerController>();
    EXPECT_TRUE(log.ContainsSubstring("Unable to find Jpystic for Player Controller!"));
    pawn = NemoraTest::SpawnWorm(*world, *c, 0);
    c->bActive = true;
    world->GetService<Engine::InputState>().KeyDown(Key::D);
    Tick();
    EXPECT_EQ(pawn->Move->CurrentDirection, Vector2(1.0f, 0.0f));
}

} // namespace
