/*
 * Ties registration with the RenderSystem to enabling and disabling, and fills in the fields draw
 * items have in common.
 */
#include "engine/Render/Renderer.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/RenderSystem.h"

namespace Engine
{

// Does nothing after OnDisable, which has already cleared the flag; otherwise the list would keep
// a dangling pointer.
Renderer::~Renderer() { RenderSystem::Delist(*this, registered_); }

void Renderer::OnEnable()
{
    RenderSystem::Enlist(*this, registered_);
    OnRendererEnable();
}

void Renderer::OnDisable()
{
    RenderSystem::Delist(*this, registered_);
    OnRendererDisable();
}

DrawItem Renderer::MakeItem(DrawKind kind) const
{
    DrawItem d;
    d.kind = kind;
    d.space = DrawSpace::World;
    d.layer = sortingLayer_;
    d.order = sortingOrder_;
    d.objectLayer = gameObject().Layer();
    d.model = transform().LocalToWorld();
    return d;
}

} // namespace Engine
