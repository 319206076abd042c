/*
 * Turns the mesh, the material in force, the tint and the lit flag into one draw item per Submit.
 */
#include "engine/Render/MeshRenderer.h"

namespace Engine
{

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m)
{
    shared_ = std::move(m);
    // Otherwise SharedMaterial() would go on answering the old instance, hiding the new material.
    instance_.reset();
}

const std::shared_ptr<Material>& MeshRenderer::GetMaterial()
{
    if (!instance_)
        instance_ = shared_ ? shared_->CreateInstance() : Material("Default").CreateInstance();
    return instance_;
}

void MeshRenderer::Submit(DrawList& list)
{
    if (!mesh_ || mesh_->indices.empty())
        return;
    DrawItem d = MakeItem(DrawKind::Mesh);
    d.mesh = mesh_;
    d.material = SharedMaterial();
    d.color = tint_;
    d.lit = lit_;
    list.Add(std::move(d));
}

} // namespace Engine
