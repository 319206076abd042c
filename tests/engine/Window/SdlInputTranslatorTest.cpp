/*
 * Feeds hand-built SDL events through the translator into the world's InputState and checks what a
 * game would read from it. Send hands an event over and Tick makes it part of the current frame,
 * so input checks come after both. The translator keeps state between events, such as which
 * fingers are down and whether the window has focus, so the order in which a test sends them
 * matters.
 */
#include <gtest/gtest.h>

#include "engine/Input/Input.h"
#include "engine/Window/SdlInputTranslator.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Engine;

namespace
{
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    // Motion and button events are different members of SDL's union, so the coordinates must go
    // into the one that matches the type.
    if (type == SDL_MOUSEMOTION)
    {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    }
    else
    {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Window(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The scancode names a key's physical place. The layout-dependent key code stays zero, so the
// mapping tests cannot lean on it.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
} // namespace

class SdlInputTranslatorTest : public EngineTest::WorldTest
{
protected:
    InputState& In() { return world->GetService<Engine::InputState>(); }
    // Expects the translator to return true, so it does not suit the quit event, for which false
    // is expected.
    void Send(const SDL_Event& e) { EXPECT_TRUE(translator.Translate(e, In())); }
    SdlInputTranslator translator;
    std::vector<std::string> journal;
};

TEST_F(SdlInputTranslatorTest, MouseIsPointerZeroWithOriginBottomLeftInDrawablePixels)
{
    // A high-DPI window: 640 x 360 points drawn at 1280 x 720 pixels.
    translator.SetSizes({640.0f, 360.0f}, {1280.0f, 720.0f});
    // Doubled to pixels the point is 200, 120 from the top left; flipping y gives 720 - 120 = 600.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
    Tick();
    EXPECT_TRUE(In().PointerPressedThisFrame());
    EXPECT_EQ(In().PointerPosition(), Vector2(200.0f, 720.0f - 120.0f));
    // The window's bottom-left corner in points, which must become exactly 0, 0.
    Send(Mouse(SDL_MOUSEMOTION, 0, 360));
    Send(Mouse(SDL_MOUSEBUTTONUP, 0, 360));
    Tick();
    EXPECT_TRUE(In().PointerReleasedThisFrame());
    EXPECT_EQ(In().PointerPosition(), Vector2(0.0f, 0.0f));
}

TEST_F(SdlInputTranslatorTest, FingersTakeFreePointerIdsAndSynthesisedMouseIsIgnored)
{
    translator.SetSizes({1280.0f, 720.0f}, {1280.0f, 720.0f});
    // 0.25 of 1280 is 320, and 0.25 of 720 is 180 from the top, so 540 from the bottom.
    Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 320, 180, SDL_TOUCH_MOUSEID)); // SDL's copy of the same touch
    Send(Finger(SDL_FINGERDOWN, 78, 0.75f, 0.5f));
    Tick();
    const auto& touches = In().Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].id, 0); // a lone finger acts as the mouse
    EXPECT_EQ(touches[0].position, Vector2(320.0f, 540.0f));
    EXPECT_EQ(touches[1].id, 1);
    // Two finger presses make two events; the mouse copy was accepted by Translate but added none.
    EXPECT_EQ(In().PointerEventsThisFrame().size(), 2u);

    // Both events fall into one frame, so the id must be free again as soon as the up is
    // translated. Finger 78 still holds id 1.
    Send(Finger(SDL_FINGERUP, 77, 0.25f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 79, 0.1f, 0.1f)); // reuses the freed id 0
    Tick();
    bool sawZeroDown = false;
    // The same frame also carries the up for id 0, so the press is looked for by both type and id.
    for (const InputEvent& e : In().PointerEventsThisFrame())
        sawZeroDown = sawZeroDown || (e.type == InputEvent::Type::PointerDown && e.pointerId == 0);
    EXPECT_TRUE(sawZeroDown);
}

TEST_F(SdlInputTranslatorTest, KeysMapByPositionAndRepeatsAreNotNewPresses)
{
    // Paired by index with the keys below, so both arrays must keep the same order and length.
    const SDL_Scancode codes[] = {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_UP,
                                  SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT};
    const Key keys[] = {Key::W, Key::A, Key::S, Key::D, Key::Up, Key::Down, Key::Left, Key::Right};
    for (std::size_t i = 0; i < std::size(codes); ++i)
    {
        Key k{};
        ASSERT_TRUE(SdlInputTranslator::MapKey(codes[i], k));
        EXPECT_EQ(k, keys[i]);
    }
    Key unused{};
    // A key the game has no use for is reported by the return value.
    EXPECT_FALSE(SdlInputTranslator::MapKey(SDL_SCANCODE_F5, unused));

    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A));
    Tick();
    EXPECT_TRUE(In().GetKeyDown(Key::A));
    // A repeat while the key is held leaves it down but is no new press.
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, true));
    Tick();
    EXPECT_FALSE(In().GetKeyDown(Key::A));
    EXPECT_TRUE(In().GetKey(Key::A));
    Send(KeyEvent(SDL_KEYUP, SDL_SCANCODE_A));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The copy is bounded by SDL's fixed array and ends in a zero. The text holds multi-byte
    // characters, which must arrive unchanged.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "Жук’");
    Send(text);
    Tick();
    EXPECT_TRUE(In().GetKeyUp(Key::A));
    EXPECT_EQ(In().TextThisFrame(), "Жук’");
}

TEST_F(SdlInputTranslatorTest, MinimiseAndFocusLossPauseOnceAndComingBackResumes)
{
    world->CreateGameObject("R")->AddComponent<EngineTest::Recorder>(&journal);
    Tick();
    // Drops whatever the recorder logged while starting, so that pause and resume are all that is
    // compared.
    journal.clear();
    // Two reasons to pause arrive in one frame, yet the journal must show a single pause.
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Send(Window(SDL_WINDOWEVENT_MINIMIZED));
    Tick();
    EXPECT_TRUE(translator.Minimised());
    EXPECT_TRUE(world->IsPaused());
    Send(Window(SDL_WINDOWEVENT_RESTORED)); // still without focus: stays paused
    Tick();
    EXPECT_TRUE(world->IsPaused());
    // Neither reason is left now, so the world resumes, once.
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Tick();
    EXPECT_FALSE(world->IsPaused());
    EXPECT_EQ(journal, (std::vector<std::string>{"R.Pause", "R.Resume"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Called directly because false is the expected answer here: it tells the caller about the
    // quit.
    EXPECT_FALSE(translator.Translate(quit, In()));
}
