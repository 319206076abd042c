#pragma once
// What a UI handler learns about one pointer event: where the pointer is and was pressed (screen
// pixels, origin bottom-left), the movement since the last event of this pointer, and which objects
// the event system has bound to the pointer (under it, pressed, dragged). Valid during the call;
// handlers keep Refs, never these pointers.

#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"

namespace Engine::UI
{

struct PointerEventData
{
    int pointerId = 0;            // 0: the mouse or the first finger
    Vector2 position{0.0f};       // screen pixels now
    Vector2 delta{0.0f};          // since this pointer's previous event
    Vector2 pressPosition{0.0f};  // where the press began
    GameObject* pointerEnter = nullptr;   // object under the pointer (the raycast hit)
    GameObject* pointerPress = nullptr;   // object that took the press (null once a drag took it)
    GameObject* rawPointerPress = nullptr; // object hit when pressed, before looking for a handler
    GameObject* pointerDrag = nullptr;    // object that receives drag events
    bool dragging = false;
    bool eligibleForClick = false;
};

} // namespace Engine::UI
