#pragma once
// Clips everything drawn below this object to its rect (screen-space canvases; nested masks
// intersect). Clipped-away parts of graphics do not take the pointer either, which is what keeps
// the rows of a scrolled list from being clicked outside its viewport.

#include "engine/Core/Component.h"

namespace Engine::UI
{

class RectMask2D : public Component
{
public:
    RectMask2D() { MarkUIKind(UIRectMask); }
};

} // namespace Engine::UI
