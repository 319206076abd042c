#pragma once
// Anything a canvas draws in hierarchy order: widgets' graphics, particle systems under a canvas,
// an input field's caret. The canvas calls DrawInCanvas once per rendered frame for every enabled
// element on an active object of its tree, parents before children, siblings in order.

namespace Engine::UI
{

class CanvasDrawContext;

class ICanvasElement
{
public:
    virtual ~ICanvasElement() = default;
    virtual void DrawInCanvas(const CanvasDrawContext& context) = 0;
};

} // namespace Engine::UI
