/*
 * Sends pointer events to the UI and checks which object is hit and which handler calls follow, in
 * what order. Most tests place images by rectangle, put a probe on them that appends strings such
 * as "a.down" to a shared journal, and compare that journal with an expected sequence. Events
 * injected through Events() are checked straight after the call, while events queued on InputState
 * are processed when Tick() runs a frame. Small handler components cover the cases a probe can't,
 * such as an object that takes only drags or one that destroys itself while handling its press.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/Input/Input.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectMask2D.h"
#include "tests/engine/UI/UITestUtil.h"

using namespace Engine;
using namespace Engine::UI;

namespace
{

class EventSystemTest : public EngineTest::UITest
{
protected:
    // Every probe gets the address of the same journal, so the order of events across different
    // widgets can be compared, not just the order on one widget.
    EngineTest::Probe& ProbeOn(Component& c)
    {
        return *c.gameObject().AddComponent<EngineTest::Probe>(&journal);
    }
    // The journal without hover events.
    std::vector<std::string> Presses() const
    {
        std::vector<std::string> out;
        // The match is on substrings: "a.enter" and "child.exit" are left out, while "a.endDrag"
        // stays. Tests that care about hover read journal directly.
        for (const std::string& s : journal)
            if (s.find(".enter") == std::string::npos && s.find(".exit") == std::string::npos)
                out.push_back(s);
        return out;
    }
    // Hit-tests a point without pressing anything. The result is null where nothing takes the
    // pointer, so tests can compare it with nullptr.
    GameObject* HitAt(Vector2 p) { return Events().Raycast(p).gameObject; }

    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

// Takes drags only, as a scroll view does.
class DragCatcher : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override { ++ends; }
    // Counted one by one so that a test can tell a drag that began from one that also moved or
    // ended.
    int begins = 0, drags = 0, ends = 0;
};

// Destroys its own object from inside the down handler and counts what still arrives afterwards.
// Any up or click that reaches it after that raises a counter the test expects to stay at zero.
class DestroyOnDown : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler
{
public:
    void OnPointerDown(PointerEventData&) override { Destroy(&gameObject()); }
    void OnPointerUp(PointerEventData&) override { ++ups; }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    int ups = 0, clicks = 0;
};

// Runs a callback on its press.
class OnDown : public Component, public IPointerDownHandler
{
public:
    // The callback must be set before the press arrives, because calling an empty std::function
    // throws std::bad_function_call.
    void OnPointerDown(PointerEventData&) override { call(); }
    std::function<void()> call;
};

} // namespace

TEST_F(EventSystemTest, LaterSiblingsAndChildrenAreOnTop)
{
    // Rectangles are x, y, width, height. Here a covers 100 to 300 on both axes and b covers 200
    // to 400, so (250, 250) lies in both and (180, 180) only in a. A child's rectangle counts from
    // its parent's corner, which puts inner at 110 to 160.
    auto& a = MakeImage("a", Rect{100, 100, 200, 200});
    auto& b = MakeImage("b", Rect{200, 200, 200, 200});
    auto& inner = MakeImage("inner", Rect{10, 10, 50, 50}, &RectOf(a));
    EXPECT_EQ(HitAt({250, 250}), &b.gameObject());
    EXPECT_EQ(HitAt({180, 180}), &a.gameObject());
    EXPECT_EQ(HitAt({120, 120}), &inner.gameObject());
    EXPECT_EQ(HitAt({50, 50}), nullptr);
    // Moving b in front of a in the sibling list draws it first, so a now wins the overlap. The
    // point (350, 350) lies in b alone and shows that b can still be hit.
    RectOf(b).transform().SetAsFirstSibling();
    EXPECT_EQ(HitAt({250, 250}), &a.gameObject());
    EXPECT_EQ(HitAt({350, 350}), &b.gameObject());
}

TEST_F(EventSystemTest, CanvasSortOrderDecidesBetweenCanvases)
{
    auto& low = MakeImage("onFirstCanvas", Rect{0, 0, 400, 400});
    auto* second = world->CreateGameObject("Canvas2")->AddComponent<Canvas>();
    auto& onSecond = *RectTransform::Create("onSecond", second->GetRectTransform()).gameObject().AddComponent<UI::Image>();
    // Filling the second canvas makes both images cover (100, 100), so only the order of the
    // canvases can decide the hit.
    RectOf(onSecond).Stretch();
    EXPECT_EQ(HitAt({100, 100}), &onSecond.gameObject()) << "equal orders: the later canvas";
    second->SetSortingOrder(-1);
    EXPECT_EQ(HitAt({100, 100}), &low.gameObject());

    // A nested canvas with its own sorting lifts its subtree above later siblings.
    second->SetSortingOrder(0);
    // The popup covers 50 to 150 and belongs to the first canvas, which loses to the second one at
    // equal orders. Only sorting of its own can bring it to the front.
    RectTransform& popupRect = MakeRect("popup", Rect{50, 50, 100, 100});
    popupRect.gameObject().AddComponent<UI::Image>();
    auto* nested = popupRect.gameObject().AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(10);
    EXPECT_EQ(HitAt({100, 100}), &popupRect.gameObject());
    // Without the override the order of 10 no longer counts, and the popup falls back behind the
    // second canvas together with the rest of its own.
    nested->SetOverrideSorting(false);
    EXPECT_EQ(HitAt({100, 100}), &onSecond.gameObject());
}

TEST_F(EventSystemTest, PassThroughGraphicsLetThePointerReachWhatIsBelow)
{
    auto& below = MakeImage("below", Rect{0, 0, 400, 400});
    RectTransform& group = MakeRect("group", Rect{0, 0, 400, 400});
    auto& above = MakeImage("above", Rect{0, 0, 400, 400}, &group);
    // All three rectangles are the same, so one point serves the whole test: the hit drops to
    // below exactly when above stops taking the pointer.
    const Vector2 p(200, 200);
    EXPECT_EQ(HitAt(p), &above.gameObject());

    above.SetAlpha(0.0f);
    EXPECT_EQ(HitAt(p), &above.gameObject()) << "an invisible image still takes taps";

    above.SetRaycastTarget(false);
    EXPECT_EQ(HitAt(p), &below.gameObject());
    // Each setting is put back before the next is tried, so that a miss can have only one cause.
    above.SetRaycastTarget(true);

    auto* cg = group.gameObject().AddComponent<CanvasGroup>();
    cg->SetBlocksRaycasts(false);
    EXPECT_EQ(HitAt(p), &below.gameObject());
    auto* inner = above.gameObject().AddComponent<CanvasGroup>();
    inner->SetIgnoreParentGroups(true);
    EXPECT_EQ(HitAt(p), &above.gameObject()) << "a group ignoring its parents blocks again";
    // Switching the inner group off also switches off its ignoring of parents. The image answers
    // to cg again, and the next check really tests cg's interactable flag.
    inner->SetEnabled(false);
    cg->SetBlocksRaycasts(true);
    cg->SetInteractable(false);
    EXPECT_EQ(HitAt(p), &above.gameObject()) << "not interactable still blocks";

    above.SetEnabled(false);
    EXPECT_EQ(HitAt(p), &below.gameObject());
    // The image has to be enabled again first, or the miss after deactivating the group would
    // prove nothing about the group.
    above.SetEnabled(true);
    group.gameObject().SetActive(false);
    EXPECT_EQ(HitAt(p), &below.gameObject());
}

TEST_F(EventSystemTest, RectMasksClipHits)
{
    RectTransform& viewport = MakeRect("viewport", Rect{100, 100, 100, 100});
    viewport.gameObject().AddComponent<RectMask2D>();
    // The row starts 50 below the viewport and is 300 high, so it spans 50 to 350 while the
    // viewport spans 100 to 200. The heights 70 and 230 are inside the row, which leaves the mask
    // as the only reason for a miss.
    auto& row = MakeImage("row", Rect{0, -50, 100, 300}, &viewport);
    EXPECT_EQ(HitAt({150, 150}), &row.gameObject());
    EXPECT_EQ(HitAt({150, 70}), nullptr) << "below the viewport";
    EXPECT_EQ(HitAt({150, 230}), nullptr) << "above the viewport";
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameWidget)
{
    ProbeOn(MakeImage("a", Rect{0, 0, 100, 100}));
    ProbeOn(MakeImage("b", Rect{200, 0, 100, 100}));

    Events().InjectClick({50, 50});
    EXPECT_EQ(Presses(), (Journal{"a.down", "a.up", "a.click"}));

    journal.clear();
    Events().InjectPointerDown({50, 50});
    // No move is injected, yet the 200 pixels between down and up count as movement. That is why
    // beginDrag and drag appear before the up, and endDrag closes the sequence after it.
    Events().InjectPointerUp({250, 50});
    // The up goes to the pressed widget; released over another it is no click for either.
    EXPECT_EQ(Presses(), (Journal{"a.down", "a.beginDrag", "a.drag", "a.up", "a.endDrag"}));

    journal.clear();
    Events().InjectPointerDown({50, 50});
    Events().InjectPointerUp({400, 400});
    // Only the click is checked here; the drag events that the long way to (400, 400) may add
    // don't matter.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.click"), 0) << "up over nothing";
}

TEST_F(EventSystemTest, DragGoesToThePressedWidgetEvenOutsideIt)
{
    auto& a = ProbeOn(MakeImage("a", Rect{0, 0, 100, 100}));
    ProbeOn(MakeImage("b", Rect{200, 0, 100, 100}));

    Events().InjectPointerDown({50, 50});
    // The move is (2, 1), about 2.2 pixels long, which is too short to start a drag. Nothing is
    // added to the journal.
    Events().InjectPointerMove({52, 51});
    EXPECT_EQ(Presses(), (Journal{"a.down"})) << "within the drag threshold";
    Events().InjectPointerMove({250, 50});
    Events().InjectPointerMove({260, 60});
    // The point is inside b, which covers x from 200 to 300, but the drag still goes to a because
    // a took the press.
    EXPECT_EQ(a.lastDrag, Vector2(260, 60));
    Events().InjectPointerMove({80, 50});
    // The up comes at the position of the last move and so adds no drag: the three drag entries
    // belong to the moves to x = 250, 260 and 80. The click depends on where the pointer is at the
    // up, not on the path it took.
    Events().InjectPointerUp({80, 50});
    EXPECT_EQ(Presses(), (Journal{"a.down", "a.beginDrag", "a.drag", "a.drag", "a.drag", "a.up", "a.click",
                                  "a.endDrag"}))
        << "back over itself at the up: still a click";
    // Hover followed the pointer all along.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "b.enter"), journal.end());
    // Presses() filters hover events out, so these two checks search the full journal.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "b.exit"), journal.end());
}

TEST_F(EventSystemTest, HandlersWithoutThresholdDragFromTheFirstMove)
{
    auto& a = ProbeOn(MakeImage("a", Rect{0, 0, 100, 100}));
    // With the threshold off, a move of a single pixel is enough to begin the drag.
    a.useThreshold = false;
    Events().InjectPointerDown({50, 50});
    Events().InjectPointerMove({51, 50});
    EXPECT_EQ(Presses(), (Journal{"a.down", "a.beginDrag", "a.drag"}));
}

TEST_F(EventSystemTest, ADragTakenByAParentCancelsTheButtonPress)
{
    auto& list = MakeImage("list", Rect{0, 0, 300, 300});
    auto* catcher = list.gameObject().AddComponent<DragCatcher>();
    // The item covers the lower part of the list, so a press at (150, 50) finds the button on the
    // child while the only drag handler sits on the parent. Press and drag thus get different
    // owners.
    auto& item = MakeImage("item", Rect{0, 0, 300, 100}, &RectOf(list));
    auto* button = item.gameObject().AddComponent<Button>();
    int clicks = 0;
    button->EventOnClick.Add([&] { ++clicks; });

    Events().InjectPointerDown({150, 50});
    EXPECT_TRUE(button->IsPressed());
    // A move of 30 pixels passes the threshold but stays inside the item, so the button loses its
    // press to the drag and not because the pointer left it.
    Events().InjectPointerMove({150, 80});
    EXPECT_EQ(catcher->begins, 1);
    EXPECT_EQ(catcher->drags, 1);
    EXPECT_FALSE(button->IsPressed()) << "the press ended when the list took the drag";
    // The release is back at the point of the press. The missing click can only come from the drag
    // that ended the press.
    Events().InjectPointerUp({150, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(catcher->ends, 1);

    // A new press must start afresh, with nothing left over from the cancelled one.
    Events().InjectClick({150, 50});
    EXPECT_EQ(clicks, 1) << "a tap without movement still clicks";
}

TEST_F(EventSystemTest, EnterAndExitFollowTheObjectAndItsParents)
{
    auto& a = MakeImage("a", Rect{0, 0, 200, 200});
    ProbeOn(a);
    ProbeOn(MakeImage("child", Rect{0, 0, 50, 50}, &RectOf(a)));
    Events().InjectPointerMove({150, 150});
    // Moving from a onto its child adds child.enter but no a.exit, since the pointer is still
    // within a's subtree. The way back gives child.exit without a second a.enter, so four moves
    // make just four entries.
    Events().InjectPointerMove({20, 20});
    Events().InjectPointerMove({150, 150});
    Events().InjectPointerMove({500, 500});
    EXPECT_EQ(journal, (Journal{"a.enter", "child.enter", "child.exit", "a.exit"}));
}

TEST_F(EventSystemTest, APressSelectsASelectableAndAPressElsewhereClearsIt)
{
    auto& img = MakeImage("button", Rect{0, 0, 100, 100});
    auto* button = img.gameObject().AddComponent<Button>();
    // The backdrop carries no selectable component. A press on it has nothing new to select and
    // still clears the old selection.
    MakeImage("backdrop", Rect{300, 0, 100, 100});
    Events().InjectClick({50, 50});
    EXPECT_EQ(Events().CurrentSelected(), &button->gameObject());
    EXPECT_EQ(button->CurrentState(), SelectionState::Selected);
    Events().InjectClick({350, 50});
    EXPECT_EQ(Events().CurrentSelected(), nullptr);
    EXPECT_EQ(button->CurrentState(), SelectionState::Normal);
}

TEST_F(EventSystemTest, TheFramesInputDrivesItOncePerFrame)
{
    auto* button = MakeImage("button", Rect{0, 0, 100, 100}).gameObject().AddComponent<Button>();
    int clicks = 0;
    button->EventOnClick.Add([&] { ++clicks; });

    // Down and up are queued within one frame. Both must be handled in order, or a tap shorter
    // than a frame would be lost.
    world->GetService<Engine::InputState>().PointerDown({50, 50});
    world->GetService<Engine::InputState>().PointerUp({50, 50});
    Tick();
    EXPECT_EQ(clicks, 1) << "the frame's UI step turned the frame's input into a click";
    // A second pass in the same frame does not process the frame twice.
    world->GetService<Engine::InputState>().PointerDown({50, 50});
    world->GetService<Engine::InputState>().PointerUp({50, 50});
    Tick();
    // Tick() has already handled this frame's input. The count goes from 1 to 2; handling the same
    // events again would make it 3.
    Events().Process(*world);
    EXPECT_EQ(clicks, 2);
    // With input disabled the queued press and release are not turned into a click, so the count
    // stays at 2.
    Events().SetInputEnabled(false);
    world->GetService<Engine::InputState>().PointerDown({50, 50});
    world->GetService<Engine::InputState>().PointerUp({50, 50});
    Tick();
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, TheUIStepRunsBeforeEveryUpdate)
{
    // A component made before any canvas still reads the frame's UI events in its Update.
    struct ClickReader : Component
    {
        Button* button = nullptr;
        // Starts at -1 so that an Update that never ran can be told from one that ran and saw no
        // click.
        int seenAtUpdate = -1;
        int* clicks = nullptr;
        void Update() override { seenAtUpdate = *clicks; }
    };
    auto* reader = world->CreateGameObject("reader")->AddComponent<ClickReader>();
    auto* button = MakeImage("button", Rect{0, 0, 100, 100}).gameObject().AddComponent<Button>();
    int clicks = 0;
    // Must be set before the first Tick(), because Update() dereferences the pointer without a
    // check.
    reader->clicks = &clicks;
    button->EventOnClick.Add([&] { ++clicks; });
    Tick();
    world->GetService<Engine::InputState>().PointerDown({50, 50});
    world->GetService<Engine::InputState>().PointerUp({50, 50});
    Tick();
    // A 1 shows that the click was delivered before Update() in the same frame. Had Update() run
    // first, it would have stored 0.
    EXPECT_EQ(reader->seenAtUpdate, 1);
}

TEST_F(EventSystemTest, AWidgetDestroyedByItsOwnDownGetsNothingMore)
{
    auto* d = MakeImage("d", Rect{0, 0, 100, 100}).gameObject().AddComponent<DestroyOnDown>();
    Events().InjectPointerDown({50, 50});
    // No frame runs between the down and these two events, so they arrive right after the handler
    // called Destroy. A pressed widget remembered by the event system must not be called any more.
    Events().InjectPointerMove({60, 60});
    Events().InjectPointerUp({50, 50});
    // The counters are read before Tick(), since d belongs to an object that has already been
    // passed to Destroy.
    EXPECT_EQ(d->ups, 0);
    EXPECT_EQ(d->clicks, 0);
    Tick();
    EXPECT_EQ(HitAt({50, 50}), nullptr);
}

TEST_F(EventSystemTest, PointersAreTrackedApart)
{
    ProbeOn(MakeImage("left", Rect{0, 0, 100, 100}));
    ProbeOn(MakeImage("right", Rect{500, 0, 100, 100}));
    Events().InjectPointerDown({50, 50}, 1);
    Events().InjectPointerDown({550, 50}, 2);
    // The second pointer lifts while the first still holds its widget. If both shared one pressed
    // state, this up would go to the wrong widget or lose a click.
    Events().InjectPointerUp({550, 50}, 2);
    Events().InjectPointerUp({50, 50}, 1);
    EXPECT_EQ(Presses(), (Journal{"left.down", "right.down", "right.up", "right.click", "left.up", "left.click"}));
    // The last position (50, 50) is still inside left, so the answer comes from the pointer having
    // been lifted and not from a hit test.
    EXPECT_FALSE(Events().IsPointerOverGameObject(1)) << "a lifted finger is over nothing";
}

TEST_F(EventSystemTest, WorldSpaceCanvasesTakeThePointerThroughTheCameraBelowScreenOnes)
{
    GameObject* cam = world->CreateGameObject("camera");
    cam->transform().SetPosition(Vector3(0, 0, -10));
    cam->AddComponent<Camera>(); // orthographic, 5 units half-height: 72 pixels per unit
    auto* sign = world->CreateGameObject("sign")->AddComponent<Canvas>(CanvasRenderMode::WorldSpace);
    sign->transform().SetPosition(Vector3(1, 0, 0));
    sign->transform().SetLocalScale(Vector3(0.01f));
    // The scale of 0.01 turns 200 x 100 into 2 x 1 world units, which span x from 0 to 2 and y
    // from -0.5 to 0.5. With the screen centre at (640, 360) that is 640 to 784 by 324 to 396
    // pixels.
    sign->GetRectTransform().SetSizeDelta(Vector2(200, 100)); // 2 x 1 units around (1, 0)
    auto& face = *RectTransform::Create("face", sign->GetRectTransform()).gameObject().AddComponent<UI::Image>();
    RectOf(face).Stretch();
    ProbeOn(face);

    // Offsets are written as world units times 72. The first two points are inside the sign near
    // its edges; 2.1 units to the right gives x = 791.2 and 0.6 units up gives y = 403.2, both
    // just outside.
    EXPECT_EQ(HitAt({640 + 72 * 1.9f, 360 + 72 * 0.4f}), &face.gameObject());
    EXPECT_EQ(HitAt({640 + 72 * 0.1f, 360}), &face.gameObject());
    EXPECT_EQ(HitAt({640 + 72 * 2.1f, 360}), nullptr);
    EXPECT_EQ(HitAt({640, 360 + 72 * 0.6f}), nullptr);
    Events().InjectClick({640 + 72, 360});
    EXPECT_EQ(Presses(), (Journal{"face.down", "face.up", "face.click"}));

    // The overlay covers 600 to 1000 by 300 to 500 and so hides the whole sign.
    auto& overlay = MakeImage("overlay", Rect{600, 300, 400, 200});
    EXPECT_EQ(HitAt({640 + 72, 360}), &overlay.gameObject()) << "screen canvases are on top";

    DrawList list;
    sign->Submit(list);
    // An assert and not an expect, because the lines below index the first item.
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.Items()[0].space, DrawSpace::World);
    // Passing the origin through the model matrix gives the lower left corner of the face in world
    // space: half of the 2 x 1 size away from (1, 0), which is (0, -0.5).
    const Vector4 corner = list.Items()[0].model * Vector4(0, 0, 0, 1);
    EXPECT_NEAR(corner.x, 0.0f, 1e-5f);
    EXPECT_NEAR(corner.y, -0.5f, 1e-5f);
}

TEST_F(EventSystemTest, AnEventSeesTheLayoutAnEarlierHandlerOfTheSameFrameChanged)
{
    // A tab on a panel's right edge; the press on the button widens the panel, which carries the
    // tab from 500-550 to 700-750 at the next sync of the tree.
    auto& panel = MakeRect("panel", Rect{400, 0, 100, 100});
    auto& tab = MakeImage("tab", Rect{0, 0, 50, 50}, &panel);
    // Both anchors sit at the lower right corner of the panel, so the tab follows the right edge
    // whenever the panel's width changes.
    RectOf(tab).SetAnchors(Vector2(1.0f, 0.0f), Vector2(1.0f, 0.0f));
    RectOf(tab).SetAnchoredPosition(Vector2(0.0f));
    ProbeOn(tab);
    auto* grow = MakeImage("grow", Rect{0, 0, 100, 100}).gameObject().AddComponent<OnDown>();
    // The left edge stays at 400, so a width of 300 moves the right edge from 500 to 700.
    grow->call = [&] { panel.SetSizeDelta(Vector2(300.0f, 100.0f)); };
    Tick();
    // Confirms the starting place. Without it the later hit could come from a tab that had been at
    // 700 all along.
    ASSERT_EQ(HitAt({520, 25}), &tab.gameObject());

    // Both events in one frame: the move is hit-tested against the widened panel.
    world->GetService<Engine::InputState>().PointerDown({50, 50});
    // The point x = 720 is inside the tab only after the widening, so the new layout has to be
    // applied between the two events of one frame.
    world->GetService<Engine::InputState>().PointerMove({720, 25});
    Tick();
    EXPECT_TRUE(Events().IsPointerOverGameObject());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "tab.enter"), journal.end());
}
