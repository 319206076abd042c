/*
 * Dresses the head: Awake collects the face, hat and hands renderers and the animator, and the
 * setters then change each part separately. Parts that were not found are skipped, so an
 * incomplete visual still works with what it has.
 */
#include "game/Playground/Pawn/PawnVisualHead.h"

#include "engine/Core/Transform.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Animator.h"

namespace Nemora
{

namespace
{
// Gives null both when the child is missing and when it has no renderer; the setters treat either
// as an absent part.
Engine::MeshRenderer* ChildRenderer(const Engine::Transform& Root, const char* Name)
{
    Engine::Transform* t = Root.Find(Name);
    return t != nullptr ? t->gameObject().GetComponent<Engine::MeshRenderer>() : nullptr;
}
} // namespace

void PawnVisualHead::Awake()
{
    if (!m_faceRenderer)
        m_faceRenderer = ChildRenderer(transform(), "Face");
    if (!hatFilter)
        hatFilter = ChildRenderer(transform(), "Hat");
    if (!handsFilter)
        handsFilter = ChildRenderer(transform(), "Hands");
    // The head's own mesh lives on this object; without the check the face's renderer, a child,
    // could be taken for it.
    if (!meshRenderer)
        meshRenderer = GetComponent<Engine::MeshRenderer>();
    // The base search, which includes children, now matters only if this object has no renderer of
    // its own.
    PawnVisual::Awake();
    AnimCTR = GetComponentInChildren<Engine::UI::Animator>(true);
    if (Engine::UI::Animator* a = AnimCTR.Get(); a != nullptr && !a->HasParameter(OpenMouthParam))
        a->AddBool(OpenMouthParam, false);
    // Takes the face's own material now, before any face texture is set.
    FaceMaterial();
}

const std::shared_ptr<Engine::Material>& PawnVisualHead::FaceMaterial()
{
    // Taken lazily as well, for a face renderer set after creation.
    if (!m_faceMaterial)
        if (Engine::MeshRenderer* r = m_faceRenderer.Get())
            m_faceMaterial = r->GetMaterial();
    return m_faceMaterial;
}

void PawnVisualHead::SetNewMesh(const std::shared_ptr<Engine::Mesh>& NewMesh,
                                const std::shared_ptr<Engine::Material>& Mat,
                                const std::shared_ptr<Engine::Texture>& a_face,
                                const std::shared_ptr<Engine::Mesh>& a_hat,
                                const std::shared_ptr<Engine::Mesh>& a_hands)
{
    // A null mesh stops only the head's change. The three calls below still run, so a null hat or
    // hands hides that part and a null face clears the texture.
    PawnVisual::SetNewMesh(NewMesh, Mat);
    SetNewFace(a_face);
    SetNewHat(a_hat);
    SetNewHands(a_hands);
}

void PawnVisualHead::SetNewFace(const std::shared_ptr<Engine::Texture>& a_face)
{
    if (const std::shared_ptr<Engine::Material>& m = FaceMaterial())
        m->SetTexture(FaceProperty, a_face);
}

void PawnVisualHead::SetAccessory(Engine::MeshRenderer* Holder, const std::shared_ptr<Engine::Mesh>& Mesh)
{
    if (Holder == nullptr)
        return;
    // The object's active state follows the mesh, so passing null both hides the accessory and
    // drops its old mesh.
    Holder->gameObject().SetActive(Mesh != nullptr);
    Holder->SetMesh(Mesh);
}

void PawnVisualHead::SetNewHat(const std::shared_ptr<Engine::Mesh>& a_mesh) { SetAccessory(hatFilter.Get(), a_mesh); }

void PawnVisualHead::SetNewHands(const std::shared_ptr<Engine::Mesh>& a_hands)
{
    SetAccessory(handsFilter.Get(), a_hands);
}

void PawnVisualHead::ToggleOpenMouth(bool bOpen)
{
    if (Engine::UI::Animator* a = AnimCTR.Get())
        a->SetBool(OpenMouthParam, bOpen);
}

} // namespace Nemora
