/*
 * Checks how a joystick turns a pointer position into a direction and a handle position, and how
 * its base behaves in the fixed, floating and dynamic modes. The fixture builds an invisible touch
 * zone that carries the stick, with a base and a handle inside it. The tests inject down, move and
 * up events and read Direction(), IsHeld() and the centres of base and handle straight after. With
 * the base 200 wide, the radius is 100 pixels, so a direction is the offset from the base centre
 * divided by 100 and limited to length 1.
 */
#include <gtest/gtest.h>

#include "engine/UI/Joystick.h"
#include "tests/engine/UI/UITestUtil.h"

using namespace Engine;
using namespace Engine::UI;

namespace
{

// A 200x200 base centred at (300, 200) with a 40x40 handle, inside a 600x400 touch zone.
class JoystickTest : public EngineTest::UITest
{
protected:
    JoystickTest()
    {
        auto& zone = MakeImage("zone", Rect{0, 0, 600, 400});
        // An image with zero alpha still takes presses, so the zone works without being seen.
        zone.SetAlpha(0.0f);
        stick = zone.gameObject().AddComponent<Joystick>();
        auto& bg = MakeImage("base", Rect{200, 100, 200, 200}, &RectOf(zone));
        // Presses inside the base must reach the zone behind it, as that is the object with the
        // stick on it.
        bg.SetRaycastTarget(false);
        base = &RectOf(bg);
        handle = &RectTransform::Create("handle", *base);
        handle->SetSizeDelta(Vector2(40, 40));
        stick->SetBackground(base);
        stick->SetHandle(handle);
    }
    Vector2 HandleCentre() { return handle->WorldRect().Center(); }
    Vector2 BaseCentre() { return base->WorldRect().Center(); }

    Joystick* stick = nullptr;
    RectTransform* base = nullptr;
    RectTransform* handle = nullptr;
};

// Compares by component with a small tolerance, since directions come from divisions and square
// roots.
void ExpectNear(Vector2 a, Vector2 b, const char* what = "")
{
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

} // namespace

TEST_F(JoystickTest, DirectionIsTheOffsetOverTheRadiusClampedToTheUnitCircle)
{
    struct Case
    {
        Vector2 pointer;
        Vector2 direction;
    };
    // For (300, 120) the offset is (0, -80), which gives -0.8. For (500, 400) it is (200, 200),
    // about 283 long and past the radius, so it is shortened to length 1 and each part becomes the
    // root of one half.
    const Case cases[] = {
        {{350, 200}, {0.5f, 0.0f}},
        {{300, 120}, {0.0f, -0.8f}},
        {{600, 200}, {1.0f, 0.0f}},                     // beyond the rim
        {{500, 400}, {std::sqrt(0.5f), std::sqrt(0.5f)}}, // diagonal, clamped
    };
    for (const Case& c : cases)
    {
        // Each case presses at the centre and releases at its end, so none starts from the
        // direction left by the one before.
        Events().InjectPointerDown({300, 200});
        Events().InjectPointerMove(c.pointer);
        ExpectNear(stick->Direction(), c.direction);
        ExpectNear(HandleCentre(), Vector2(300, 200) + c.direction * 100.0f, "handle follows");
        Events().InjectPointerUp(c.pointer);
    }
}

TEST_F(JoystickTest, TheDeadZoneAndTheAxisFilterZeroSmallAndCrossMovement)
{
    stick->SetDeadZone(0.2f);
    // The offset of 15 pixels is 0.15 of the radius, below the dead zone of 0.2.
    Events().InjectPointerDown({315, 200});
    ExpectNear(stick->Direction(), Vector2(0.0f), "inside the dead zone");
    Events().InjectPointerMove({330, 200});
    // The 30 pixels are reported as 0.3. The value is not stretched to start from zero at the edge
    // of the dead zone, which would give 0.125.
    ExpectNear(stick->Direction(), Vector2(0.3f, 0.0f), "outside it the offset is unchanged");
    Events().InjectPointerUp({330, 200});

    stick->SetAxis(JoystickAxis::Horizontal);
    Events().InjectPointerDown({300, 260});
    // The offset is (40, 60), and the horizontal filter drops the 60.
    Events().InjectPointerMove({340, 260});
    ExpectNear(stick->Direction(), Vector2(0.4f, 0.0f));
}

TEST_F(JoystickTest, ReleaseRecentresAndOtherPointersAreIgnoredWhileHeld)
{
    // The range scales only the travel of the handle: at full deflection it moves 50 pixels, while
    // the direction still has length 1.
    stick->SetHandleRange(0.5f);
    Events().InjectPointerDown({300, 200}, 1);
    Events().InjectPointerMove({400, 200}, 1);
    ExpectNear(HandleCentre(), Vector2(350, 200), "half the range");
    Events().InjectPointerDown({100, 100}, 2); // another finger in the zone
    Events().InjectPointerMove({120, 100}, 2);
    // The second finger is at (120, 100), left of the centre. A stick that listened to it would
    // point left and down.
    ExpectNear(stick->Direction(), Vector2(1, 0));
    Events().InjectPointerUp({120, 100}, 2);
    EXPECT_TRUE(stick->IsHeld());
    Events().InjectPointerUp({400, 200}, 1);
    EXPECT_FALSE(stick->IsHeld());
    ExpectNear(stick->Direction(), Vector2(0.0f));
    ExpectNear(HandleCentre(), Vector2(300, 200));
}

TEST_F(JoystickTest, FloatingAndDynamicBasesMoveAndComeHome)
{
    stick->SetMode(JoystickMode::Floating);
    stick->SetHideWhenIdle(true);
    EXPECT_FALSE(base->gameObject().ActiveSelf());
    Events().InjectPointerDown({100, 150});
    EXPECT_TRUE(base->gameObject().ActiveSelf());
    ExpectNear(BaseCentre(), Vector2(100, 150), "the base jumps under the press");
    // Measured from the moved base at (100, 150), the pointer is 60 pixels up, which gives 0.6.
    Events().InjectPointerMove({100, 210});
    ExpectNear(stick->Direction(), Vector2(0.0f, 0.6f));
    Events().InjectPointerUp({100, 210});
    EXPECT_FALSE(base->gameObject().ActiveSelf());
    stick->SetHideWhenIdle(false);
    ExpectNear(BaseCentre(), Vector2(300, 200), "home again");

    stick->SetMode(JoystickMode::Dynamic);
    // The threshold is counted in radii: the base starts to follow once the pointer is more than
    // one radius away. At 250 pixels out it moves by the 150 in excess, from 300 to 450.
    stick->SetMoveThreshold(1.0f);
    Events().InjectPointerDown({300, 200});
    Events().InjectPointerMove({550, 200}); // 2.5 radii out: the base follows to 1 radius behind
    ExpectNear(BaseCentre(), Vector2(450, 200));
    ExpectNear(stick->Direction(), Vector2(1, 0));
    // The pointer is now straight above the new base centre by 50 pixels, within the radius, so
    // the base stays and the direction is 0.5 up.
    Events().InjectPointerMove({450, 250});
    ExpectNear(stick->Direction(), Vector2(0.0f, 0.5f));
}

TEST_F(JoystickTest, OtherWidgetsCanForwardThePointer)
{
    // A panel elsewhere that hands its presses to the stick, as a full-screen touch area does.
    class Forwarder : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler
    {
    public:
        explicit Forwarder(Joystick* s) : stick(s) {}
        // The same event data is passed on, so the stick sees the position and the pointer of the
        // original press although its own zone was never touched.
        void OnPointerDown(PointerEventData& e) override { stick->OnPointerDown(e); }
        void OnDrag(PointerEventData& e) override { stick->OnDrag(e); }
        void OnPointerUp(PointerEventData& e) override { stick->OnPointerUp(e); }
        bool UseDragThreshold() const override { return false; }
        Joystick* stick;
    };
    auto& panel = MakeImage("panel", Rect{700, 0, 500, 400});
    panel.gameObject().AddComponent<Forwarder>(stick);
    Events().InjectPointerDown({800, 200});
    Events().InjectPointerMove({820, 200});
    EXPECT_TRUE(stick->IsHeld());
    // The pointer is 520 pixels to the right of the base centre, far past the radius, so the
    // direction is clamped to almost exactly (1, 0).
    EXPECT_GT(stick->Direction().x, 0.99f) << "measured from the fixed base, far to the left";
    Events().InjectPointerUp({820, 200});
    EXPECT_FALSE(stick->IsHeld());
}
