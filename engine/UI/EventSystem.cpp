/*
 * Turns pointer events into handler calls on UI objects. Once per frame Process takes the frame's
 * events, lays out the registered canvases if needed and passes each event to HandleDown,
 * HandleMove or HandleUp; the Inject methods reach the same three at once. These find the topmost
 * graphic under the pointer, update what it hovers and keep a state per pointer id: what was
 * pressed, what may be dragged and whether a click is still possible. Handlers may change the
 * tree, so that state holds objects by Ref and is read again between calls.
 */
#include "engine/UI/EventSystem.h"

#include <array>

#include <algorithm>
#include <tuple>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventHandlers.h"
#include "engine/UI/Graphic.h"

namespace Engine::UI
{

namespace
{

GameObject* ParentObject(const GameObject& g)
{
    const Transform* p = g.transform().Parent();
    return p ? &p->gameObject() : nullptr;
}

template <class H> bool HasHandler(const GameObject& go)
{
    for (const auto& c : go.Components())
        if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get()))
            return true;
    return false;
}

// The nearest object, from `from` up its parents, with an enabled handler of the kind.
template <class H> GameObject* FindHandler(GameObject* from)
{
    for (GameObject* g = from; g; g = ParentObject(*g))
        if (!g->IsDestroyed() && HasHandler<H>(*g))
            return g;
    return nullptr;
}

// Calls every enabled handler of the kind on the object. The list is taken first and each entry
// checked again before its call, since handlers may destroy, disable or add components.
template <class H, class F> bool Execute(GameObject* target, F&& call)
{
    if (!IsAlive(target))
        return false;
    // A drag calls this every frame: the handlers of a usual object fit the inline list, so
    // nothing is allocated.
    constexpr std::size_t Inline = 8;
    std::array<Ref<Component>, Inline> first;
    std::vector<Ref<Component>> more;
    std::size_t n = 0;
    // Disabled components are collected as well; the check comes right before each call. With ten
    // handlers, eight go into the array and two into the vector, and they still run in component
    // order.
    for (const auto& c : target->Components())
        if (dynamic_cast<H*>(c.get()))
        {
            if (n < Inline)
                first[n] = Ref<Component>(c.get());
            else
                more.emplace_back(c.get());
            ++n;
        }
    bool any = false;
    const auto run = [&](const Ref<Component>& r) {
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled())
            return;
        call(*dynamic_cast<H*>(c));
        any = true;
    };
    for (std::size_t i = 0; i < std::min(n, Inline); ++i)
        run(first[i]);
    for (const Ref<Component>& r : more)
        run(r);
    return any;
}

} // namespace

EventSystem& EventSystem::Current() { return World::Current()->GetService<EventSystem>(); }

void EventSystem::Attach(World& world)
{
    world.AddFrameWork(FrameStep::UI, [this, &world] { Process(world); });
}

void EventSystem::RegisterCanvas(Canvas& canvas)
{
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void EventSystem::UnregisterCanvas(Canvas& canvas)
{
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

void EventSystem::UpdateLayouts()
{
    // A copy (a layout may enable or disable a canvas), into a buffer kept between frames.
    canvasScratch_ = canvases_;
    // The copy may hold a canvas that an earlier layout removed, so the pointer is looked up in
    // the live list before anything is called on it. Canvases added meanwhile are not laid out in
    // this pass.
    for (Canvas* c : canvasScratch_)
        if (std::find(canvases_.begin(), canvases_.end(), c) != canvases_.end() && c->IsRootCanvas())
            c->UpdateLayout();
    layoutsFresh_ = true;
}

RaycastResult EventSystem::RaycastForEvent(const Vector2& screen)
{
    // The fresh mark is spent by one hit test: the first after UpdateLayouts skips syncing, and
    // later ones sync again because handlers may have moved things in between.
    const bool sync = !layoutsFresh_;
    layoutsFresh_ = false;
    return Raycast(screen, sync);
}

RaycastResult EventSystem::Raycast(const Vector2& screen, bool syncRects) const
{
    RaycastResult best;
    // Hits compare by space, then sorting layer, then order, then drawing sequence. An overlay hit
    // {1, 0, 0, 3} beats a world-space one {0, 5, 0, 9}, as the first number decides. The starting
    // rank of -1 lets the first hit win even on a negative layer.
    std::tuple<int, int, int, std::uint64_t> bestKey{-1, 0, 0, 0};
    std::uint64_t sequence = 0;
    for (Canvas* canvas : canvases_)
    {
        if (!canvas->IsRootCanvas() || !canvas->IsActiveAndEnabled())
            continue;
        const int spaceRank = canvas->IsScreenSpace() ? 1 : 0;
        // The walk syncs every rect below the root; the root itself is placed by the screen.
        canvas->PlaceOnScreen();
        canvas->Walk(
            [&](GameObject& go, const CanvasDrawContext& c) {
                for (const auto& comp : go.Components())
                {
                    if (!comp->HasUIKind(Component::UIGraphic))
                        continue;
                    auto* g = static_cast<Graphic*>(comp.get());
                    if (g->IsDestroyed() || !g->Enabled())
                        continue;
                    // Runs on across canvases and counts graphics that fail the tests too; only
                    // the relative order matters, so that among equals the one visited last wins.
                    ++sequence;
                    if (!g->RaycastTarget() || !c.blocksRaycasts || !c.ClipAllows(screen) || !g->Raycast(screen, c))
                        continue;
                    const std::tuple<int, int, int, std::uint64_t> key{spaceRank, c.layer, c.order, sequence};
                    if (key > bestKey)
                    {
                        bestKey = key;
                        best = RaycastResult{&go, g, canvas};
                    }
                }
            },
            canvas->RootContext(), syncRects);
    }
    return best;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.over.IsAlive();
}

bool EventSystem::IsPointerCaptured(int pointerId) const
{
    auto it = pointers_.find(pointerId);
    // A press on empty space captures nothing, and a capture ends once both the pressed and the
    // dragged object are gone.
    return it != pointers_.end() && it->second.pressed && (it->second.press.IsAlive() || it->second.drag.IsAlive());
}

void EventSystem::Process(World& world)
{
    const std::uint64_t frame = world.GetTime().frameCount;
    // A second call in the same frame does nothing. The frame is marked even when input is off, so
    // switching input on later in that frame doesn't bring its events back.
    if (frame == lastProcessedFrame_)
        return;
    lastProcessedFrame_ = frame;
    if (!inputEnabled_)
        return;
    // A copy (handlers may inject input), into a buffer kept between frames.
    eventScratch_ = world.GetService<InputState>().PointerEventsThisFrame();
    // Layouts nobody draws matter only to the pointer's hit tests: a headless frame without
    // pointer events leaves them as they are (an injected event or a drawn frame lays out first).
    const RenderSystem* render = world.FindService<RenderSystem>();
    if (!eventScratch_.empty() || (render != nullptr && render->IsDrawing()))
        UpdateLayouts();
    for (const InputEvent& e : eventScratch_)
    {
        switch (e.type)
        {
        case InputEvent::Type::PointerDown:
            HandleDown(e.position, e.pointerId);
            break;
        case InputEvent::Type::PointerUp:
            HandleUp(e.position, e.pointerId);
            break;
        case InputEvent::Type::PointerMove:
            HandleMove(e.position, e.pointerId);
            break;
        default:
            break;
        }
        layoutsFresh_ = false;
    }
    layoutsFresh_ = false;
    // Runs after the events, so an object selected by this frame's press gets its first update in
    // the same frame.
    UpdateSelected();
}

void EventSystem::Inject(void (EventSystem::*handle)(const Vector2&, int), const Vector2& screen, int pointerId)
{
    if (!inputEnabled_)
        return;
    // Injected events skip the once-per-frame check and are handled before this returns.
    UpdateLayouts();
    (this->*handle)(screen, pointerId);
    layoutsFresh_ = false;
}

void EventSystem::InjectPointerDown(const Vector2& screen, int pointerId)
{
    Inject(&EventSystem::HandleDown, screen, pointerId);
}

void EventSystem::InjectPointerMove(const Vector2& screen, int pointerId)
{
    Inject(&EventSystem::HandleMove, screen, pointerId);
}

void EventSystem::InjectPointerUp(const Vector2& screen, int pointerId)
{
    Inject(&EventSystem::HandleUp, screen, pointerId);
}

void EventSystem::InjectClick(const Vector2& screen, int pointerId)
{
    InjectPointerDown(screen, pointerId);
    InjectPointerUp(screen, pointerId);
}

void EventSystem::Fill(PointerState& s, int pointerId)
{
    // Run before pointer handlers are called, so that they get the current objects. Delta, press
    // position and click eligibility are not touched here; the Handle methods set them directly.
    s.data.pointerId = pointerId;
    s.data.position = s.position;
    s.data.pointerEnter = s.over.Get();
    s.data.pointerPress = s.press.Get();
    s.data.rawPointerPress = s.rawPress.Get();
    s.data.pointerDrag = s.drag.Get();
    s.data.dragging = s.dragging;
}

void EventSystem::UpdateHover(PointerState& s, GameObject* hit)
{
    // The pointer usually rests over the same objects frame after frame: nothing to tell then,
    // and nothing allocated.
    hoverScratch_.clear();
    // The chain holds the hit object and its parents, innermost first. A null hit gives an empty
    // chain, so everything hovered gets an exit.
    for (GameObject* g = hit; g; g = ParentObject(*g))
        hoverScratch_.emplace_back(g);
    if (hoverScratch_ == s.hovered && s.over.Get() == hit)
        return;
    // Local copies, because a handler can inject an event and re-enter this method, which refills
    // the scratch buffer and may replace s.hovered.
    const std::vector<Ref<GameObject>> chain = hoverScratch_;
    const std::vector<Ref<GameObject>> old = s.hovered;
    s.hovered = chain;
    s.over = hit;
    const int id = s.data.pointerId;
    // Exits go out before enters, and objects in both chains get neither: moving between two
    // siblings in a panel tells the siblings, not the panel.
    for (const Ref<GameObject>& r : old)
    {
        if (std::find(chain.begin(), chain.end(), r) != chain.end())
            continue;
        Fill(s, id);
        Execute<IPointerExitHandler>(r.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(s.data); });
    }
    for (const Ref<GameObject>& r : chain)
    {
        if (std::find(old.begin(), old.end(), r) != old.end())
            continue;
        Fill(s, id);
        Execute<IPointerEnterHandler>(r.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.data); });
    }
}

void EventSystem::HandleMove(const Vector2& screen, int pointerId)
{
    PointerState& s = pointers_[pointerId];
    s.data.pointerId = pointerId;
    s.data.delta = s.known ? screen - s.position : Vector2(0.0f);
    s.position = screen;
    s.known = true;
    UpdateHover(s, RaycastForEvent(screen).gameObject);
    if (!s.pressed)
        return;
    GameObject* drag = s.drag.Get();
    if (!drag)
        return;
    if (!s.dragging)
    {
        // Distance is measured straight from the press point, not along the path: with a threshold
        // of 10, a move by (6, 8) has length 10 and starts the drag.
        const float moved = glm::length(screen - s.data.pressPosition);
        const bool start = s.dragWithoutThreshold ? (moved > 0.0f || s.data.delta != Vector2(0.0f))
                                                  : moved >= dragThreshold_;
        if (!start)
            return;
        s.dragging = true;
        Fill(s, pointerId);
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(s.data); });
    }
    // An object that is both pressed and dragged keeps its press, so it can still be clicked after
    // the drag.
    if (GameObject* press = s.press.Get(); press != s.drag.Get())
    {
        // Another object took the drag: the press ends without a click.
        Fill(s, pointerId);
        if (press)
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
        s.press.Reset();
        s.rawPress.Reset();
        s.data.eligibleForClick = false;
    }
    Fill(s, pointerId);
    Execute<IDragHandler>(s.drag.Get(), [&](IDragHandler& h) { h.OnDrag(s.data); });
}

void EventSystem::HandleDown(const Vector2& screen, int pointerId)
{
    PointerState& s = pointers_[pointerId];
    if (s.pressed)
        HandleUp(s.position, pointerId); // the previous press lost its up
    s.data.pointerId = pointerId;
    s.data.delta = s.known ? screen - s.position : Vector2(0.0f);
    s.position = screen;
    s.known = true;
    GameObject* hit = RaycastForEvent(screen).gameObject;
    UpdateHover(s, hit);
    hit = s.over.Get(); // enter handlers may have destroyed it

    s.data.pressPosition = screen;
    s.data.eligibleForClick = true;
    s.dragging = false;

    // Pressing anything outside the selected object, empty space included, clears the selection.
    // No new object is selected here.
    if (FindHandler<ISelectHandler>(hit) != selected_.Get())
        SetSelected(nullptr);

    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    s.pressed = true;
    s.rawPress = hit;
    // An object that only handles clicks still becomes the press target. If a child takes the down
    // and only its parent takes clicks, the press stays with the child, HandleUp finds a different
    // click handler and no click follows.
    s.press = down ? down : FindHandler<IPointerClickHandler>(hit);
    GameObject* drag = FindHandler<IDragHandler>(hit);
    s.drag = drag;
    s.dragWithoutThreshold = false;
    // One enabled handler that waives the threshold waives it for the whole object.
    if (drag)
        for (const auto& c : drag->Components())
            if (auto* h = dynamic_cast<IDragHandler*>(c.get()); h && c->IsActiveAndEnabled() && !h->UseDragThreshold())
                s.dragWithoutThreshold = true;
    Fill(s, pointerId);
    if (down)
        Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(s.data); });
}

void EventSystem::HandleUp(const Vector2& screen, int pointerId)
{
    layoutsFresh_ = false; // its handlers may change the tree before any later hit test
    PointerState& s = pointers_[pointerId]; // map entries stay put while others are added
    // An up at a new position is first played as a move, so hover and the last drag step are
    // current when the click is decided.
    if (!s.known || s.position != screen)
        HandleMove(screen, pointerId);
    if (!s.pressed)
        return;
    s.data.delta = Vector2(0.0f);
    Fill(s, pointerId);
    GameObject* press = s.press.Get();
    if (press)
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
    press = s.press.Get();
    GameObject* clickHandler = FindHandler<IPointerClickHandler>(s.over.Get());
    if (press && press == clickHandler && s.data.eligibleForClick)
    {
        Fill(s, pointerId);
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(s.data); });
    }
    // Up, click and end drag go out in that order while the press state is still set; it is
    // cleared only afterwards.
    if (s.dragging)
    {
        Fill(s, pointerId);
        if (GameObject* drag = s.drag.Get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(s.data); });
    }
    s.pressed = false;
    s.dragging = false;
    s.data.eligibleForClick = false;
    s.press.Reset();
    s.rawPress.Reset();
    s.drag.Reset();
    Fill(s, pointerId);
    if (pointerId != 0)
        UpdateHover(s, nullptr); // a lifted finger is over nothing
}

void EventSystem::SetSelected(GameObject* object)
{
    if (selecting_)
    {
        Log::Error("EventSystem: selection changed while a selection change was running; ignored");
        return;
    }
    GameObject* current = selected_.Get();
    if (current == object)
        return;
    // Blocks selection changes from inside OnDeselect and OnSelect. During OnDeselect the old
    // object still counts as selected; the new one is stored before OnSelect runs.
    selecting_ = true;
    if (current)
        Execute<IDeselectHandler>(current, [](IDeselectHandler& h) { h.OnDeselect(); });
    selected_ = object;
    if (object)
        Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

void EventSystem::UpdateSelected()
{
    GameObject* selected = selected_.Get();
    // An object that was destroyed or switched off is dropped here without a deselect call.
    if (!selected || !selected->ActiveInHierarchy())
    {
        selected_.Reset();
        return;
    }
    Execute<IUpdateSelectedHandler>(selected, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

void EventSystem::RequestTextInput(bool active, const Engine::Rect& area)
{
    // The area matters only while text input is on: repeated off requests are ignored whatever
    // their area, while a changed area during input reaches the hook again.
    if (active == textInputActive_ && (!active || area == textArea_))
        return;
    textInputActive_ = active;
    textArea_ = area;
    if (textHook_)
        textHook_(active, area);
}

} // namespace Engine::UI
