#pragma once
// The world's UI event system (a world service: World::GetService<EventSystem>()). Once per frame,
// in the frame's UI step (after the pending Starts, before Update), it brings every canvas's layout
// up to date (headless, only in frames with pointer events: a layout nobody draws is read by hit
// tests alone), turns the frame's pointer events into UI events and lets the selected object read
// the keyboard. Tests and the headless autopilot inject pointer events, which are dispatched at
// once.
//
// Rules, per pointer id:
//   - the pointer is over the topmost graphic that accepts it: a raycast-target graphic, enabled,
//     on an active object, not below a canvas group that lets the pointer through, inside every
//     rect mask above it; topmost is what draws last (screen canvases over world ones, then sorting
//     layer and order, then hierarchy order, later siblings on top);
//   - enter and exit follow the object under the pointer and its parents;
//   - down goes to the nearest down handler from the hit object up (or, without one, the nearest
//     click handler, which then owns the press); up goes to that same object wherever the pointer
//     is; click follows only when the up is over that same object and no drag took the press;
//   - drags go to the nearest drag handler from the hit object up, from the moment the pointer has
//     moved beyond the drag threshold (at once for handlers that ask so), to the up, also outside
//     its rect; a drag taken by another object than the pressed one cancels the press (up without
//     click);
//   - one object is selected at a time; a press on anything that does not select itself clears the
//     selection; the selected object gets update-selected once per frame.
// Handlers may change the scene freely: every object is held by Ref and checked before each call.

#include <functional>
#include <map>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Input/Input.h"
#include "engine/Render/Rect.h"
#include "engine/UI/PointerEventData.h"

namespace Engine
{
class World;
}

namespace Engine::UI
{

class Canvas;
class Graphic;

struct RaycastResult
{
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    explicit operator bool() const { return gameObject != nullptr; }
};

class EventSystem
{
public:
    // The current world's event system.
    static EventSystem& Current();
    // Registers the UI step (the world calls it when it makes the service).
    void Attach(World& world);

    // One frame: layouts, the frame's pointer events in order, then the selected object's update.
    // Runs at most once per frame whatever calls it.
    void Process(World& world);

    // Dispatched at once, after bringing the layouts up to date.
    void InjectPointerDown(const Vector2& screen, int pointerId = 0);
    void InjectPointerMove(const Vector2& screen, int pointerId = 0);
    void InjectPointerUp(const Vector2& screen, int pointerId = 0);
    // Down then up at the same point.
    void InjectClick(const Vector2& screen, int pointerId = 0);

    // The topmost graphic accepting the pointer at a screen point (layouts as they are now).
    RaycastResult Raycast(const Vector2& screen) const { return Raycast(screen, true); }
    // Whether the pointer was over a UI graphic at its last event.
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // Whether the pointer currently holds a press or a drag on some UI object.
    bool IsPointerCaptured(int pointerId = 0) const;

    GameObject* CurrentSelected() const { return selected_.Get(); }
    void SetSelected(GameObject* object);

    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0.0f ? 0.0f : pixels; }
    // While disabled, input is not turned into UI events (injected events included).
    bool InputEnabled() const { return inputEnabled_; }
    void SetInputEnabled(bool enabled) { inputEnabled_ = enabled; }

    // Text entry: a focused input field asks for the platform's text input (SDL_StartTextInput in
    // the window back end, which installs the hook) with its screen rect, and gives it back when it
    // loses focus. The hook hears every change; without one, the request is only remembered.
    using TextInputHook = std::function<void(bool active, const Engine::Rect& area)>;
    void SetTextInputHook(TextInputHook hook) { textHook_ = std::move(hook); }
    void RequestTextInput(bool active, const Engine::Rect& area = {});
    bool TextInputActive() const { return textInputActive_; }

    // Canvases register while enabled on an active object.
    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    void UpdateLayouts();

private:
    struct PointerState
    {
        PointerEventData data;
        Vector2 position{0.0f};
        bool known = false;
        bool pressed = false;
        Ref<GameObject> over;
        std::vector<Ref<GameObject>> hovered; // leaf first
        Ref<GameObject> press;
        Ref<GameObject> rawPress;
        Ref<GameObject> drag;
        bool dragging = false;
        bool dragWithoutThreshold = false;
    };

    void Inject(void (EventSystem::*handle)(const Vector2&, int), const Vector2& screen, int pointerId);
    void HandleDown(const Vector2& screen, int pointerId);
    void HandleMove(const Vector2& screen, int pointerId);
    void HandleUp(const Vector2& screen, int pointerId);
    void UpdateHover(PointerState& state, GameObject* hit);
    void Fill(PointerState& state, int pointerId);
    void UpdateSelected();
    RaycastResult Raycast(const Vector2& screen, bool syncRects) const;
    // The hit test of a pointer event: the rects are synced again unless UpdateLayouts has just
    // done it with nothing run since (the frame's first event).
    RaycastResult RaycastForEvent(const Vector2& screen);

    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> canvasScratch_;
    std::vector<InputEvent> eventScratch_;
    std::vector<Ref<GameObject>> hoverScratch_;
    std::map<int, PointerState> pointers_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    float dragThreshold_ = 5.0f;
    bool inputEnabled_ = true;
    bool layoutsFresh_ = false;
    std::uint64_t lastProcessedFrame_ = ~0ull;
    TextInputHook textHook_;
    bool textInputActive_ = false;
    Engine::Rect textArea_;
};

} // namespace Engine::UI
