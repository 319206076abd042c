#pragma once
// Base of every component that draws. While enabled on an active object a renderer is registered
// with the world's RenderSystem, which calls Submit() once per rendered frame in the order
// renderers were enabled; Submit adds this frame's draw items. Derived classes use the
// OnRendererEnable / OnRendererDisable hooks instead of OnEnable / OnDisable, which registration
// owns.

#include "engine/Core/Component.h"
#include "engine/Render/DrawList.h"

namespace Engine
{

class Renderer : public Component
{
public:
    ~Renderer() override;

    int SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    virtual void Submit(DrawList& list) = 0;

    void OnEnable() final;
    void OnDisable() final;

protected:
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}
    // An item of the kind in world space, placed by this object's transform, with this renderer's
    // sorting and the object's layer.
    DrawItem MakeItem(DrawKind kind) const;

private:
    friend class RenderSystem;
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    bool registered_ = false;
    std::size_t renderSlot_ = 0; // index in the RenderSystem's list while registered
};

} // namespace Engine
