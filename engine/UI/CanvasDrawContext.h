#pragma once
// What a canvas hands down its tree while drawing and hit-testing: the state inherited from the
// objects above (canvas-group alpha and raycast blocking, the clip of rect masks, the sorting of
// the nearest canvas) and, when drawing, the frame's list. Items made through MakeItem carry the
// element's placement and that state, so widgets only add what they draw.

#include "engine/Core/Math.h"
#include "engine/Render/DrawList.h"

namespace Engine
{
class Component;
class FontLibrary;
}

namespace Engine::UI
{

class Canvas;
class RectTransform;

class CanvasDrawContext
{
public:
    DrawList* list = nullptr;    // null while hit-testing
    FontLibrary* fonts = nullptr;
    const Canvas* canvas = nullptr; // the root canvas being walked
    RectTransform* rect = nullptr;  // the visited object's rect, synced by the walk (or null)
    DrawSpace space = DrawSpace::Screen;
    float alpha = 1.0f;          // product of the canvas groups above
    bool blocksRaycasts = true;  // false below a canvas group that lets the pointer through
    bool clip = false;           // limited to clipRect (screen pixels) by rect masks above
    Rect clipRect;
    int layer = 0;
    int order = 0;
    float scaleFactor = 1.0f;    // canvas units to screen pixels (screen-space canvases)

    // An item placed by the element's transform, with this context's space, sorting, clip and the
    // element's object layer. The colour's alpha is multiplied by the inherited alpha.
    DrawItem MakeItem(DrawKind kind, const Component& element, const Color& color) const;
    void Add(DrawItem item) const
    {
        if (list)
            list->Add(std::move(item));
    }
    bool ClipAllows(const Vector2& screen) const { return !clip || clipRect.Contains(screen); }
};

// Intersection of two rects (empty, at a's corner, when they do not meet).
Rect IntersectRects(const Rect& a, const Rect& b);

} // namespace Engine::UI
