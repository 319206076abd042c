#pragma once
// The interfaces a component implements to receive UI events (a family, kept together so a
// handler's author sees every moment at once). The event system delivers an event to every enabled
// component implementing the interface on the target object: the nearest object, from the one
// under the pointer up its parents, that has such a component.
//   enter / exit     the pointer came over / left the object or one of its children;
//   down             a press began over it; up goes to the object that took the down, wherever
//                    the pointer is; click follows when the up happens over that same object and
//                    no drag took the press away;
//   begin drag / drag / end drag   go to the object that took the drag (the nearest drag handler
//                    from the pressed object up), also while the pointer is outside it; a drag
//                    begins once the pointer moved further than the drag threshold, or at once
//                    for handlers that answer false from UseDragThreshold();
//   select / deselect / update selected   for the one selected object; update-selected runs once
//                    per frame while selected (keyboard entry).

#include "engine/UI/PointerEventData.h"

namespace Engine::UI
{

class IPointerEnterHandler
{
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};

class IPointerExitHandler
{
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};

class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
    // False: dragging starts with the first movement (sliders, joysticks).
    virtual bool UseDragThreshold() const { return true; }
};

class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

class ISelectHandler
{
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler
{
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

class IUpdateSelectedHandler
{
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected() = 0;
};

} // namespace Engine::UI
