#pragma once
// Draws a mesh with a material at its object. The shared material is held by reference;
// GetMaterial() makes (once) and answers this renderer's own instance, so edits through it touch
// this renderer only; SetSharedMaterial drops any instance. The drawn colour is the material's main
// colour times the tint.

#include <memory>

#include "engine/Render/Renderer.h"

namespace Engine
{

class MeshRenderer : public Renderer
{
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }

    // The material drawn: the instance when one was made, else the shared one.
    const std::shared_ptr<Material>& SharedMaterial() const { return instance_ ? instance_ : shared_; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's instance (made from the shared material on first call; a fresh material when
    // there is none).
    const std::shared_ptr<Material>& GetMaterial();
    bool HasMaterialInstance() const { return instance_ != nullptr; }

    const Color& Tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }
    bool Lit() const { return lit_; }
    void SetLit(bool l) { lit_ = l; }

    void Submit(DrawList& list) override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> shared_;
    std::shared_ptr<Material> instance_;
    Color tint_{1.0f};
    bool lit_ = true;
};

} // namespace Engine
