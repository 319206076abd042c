#pragma once
// The head's visual: the head mesh (as every piece), plus the face texture, the hat and the hands
// and the open-mouth animation. The face renderer gets its own material instance on creation, so a
// face change never touches another worm. Scene values left unset are found on creation among the
// children by name: "Face", "Hat", "Hands"; the animator on the object or its children.
// The animator's boolean "bOpenMouth" is declared here when the animator lacks it.
#include <memory>

#include "game/Playground/Pawn/PawnVisual.h"

namespace Engine
{
class Texture;
namespace UI
{
class Animator;
}
} // namespace Engine

namespace Nemora
{

class PawnVisualHead : public PawnVisual
{
public:
    static constexpr const char* OpenMouthParam = "bOpenMouth";
    static constexpr const char* FaceProperty = "_Face";

    Engine::Ref<Engine::MeshRenderer> m_faceRenderer;
    Engine::Ref<Engine::MeshRenderer> hatFilter;
    Engine::Ref<Engine::MeshRenderer> handsFilter;

    void Awake() override;

    using PawnVisual::SetNewMesh;
    // PawnVisual::SetNewMesh, then face, hat and hands, in this order (the lobby preview).
    void SetNewMesh(const std::shared_ptr<Engine::Mesh>& NewMesh, const std::shared_ptr<Engine::Material>& Mat,
                    const std::shared_ptr<Engine::Texture>& a_face, const std::shared_ptr<Engine::Mesh>& a_hat,
                    const std::shared_ptr<Engine::Mesh>& a_hands);
    // The face material's "_Face" becomes a_face (none clears it).
    void SetNewFace(const std::shared_ptr<Engine::Texture>& a_face);
    // The hat object is active exactly when a_mesh exists; its renderer takes a_mesh.
    void SetNewHat(const std::shared_ptr<Engine::Mesh>& a_mesh);
    void SetNewHands(const std::shared_ptr<Engine::Mesh>& a_hands);
    // The animator's "bOpenMouth"; nothing without an animator.
    void ToggleOpenMouth(bool bOpen);

    Engine::UI::Animator* Animator() const { return AnimCTR.Get(); }
    const std::shared_ptr<Engine::Material>& FaceMaterial();

protected:
    Engine::Ref<Engine::UI::Animator> AnimCTR;

private:
    static void SetAccessory(Engine::MeshRenderer* Holder, const std::shared_ptr<Engine::Mesh>& Mesh);
    std::shared_ptr<Engine::Material> m_faceMaterial;
};

} // namespace Nemora
