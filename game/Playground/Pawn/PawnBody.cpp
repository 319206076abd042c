/*
 * Makes a segment trail its parent: UpdateBody moves it a share of the way to a point behind the
 * parent and turns it towards that motion, the turn being scaled further by RotationCoef.
 */
#include "game/Playground/Pawn/PawnBody.h"

#include "engine/Physics/Collider2D.h"
#include "game/Configs/PawnSkin.h"
#include "game/Playground/Pawn/PawnVisual.h"

namespace Nemora
{

void PawnBody::Awake()
{
    MyCollider = GetComponent<Engine::Collider2D>();
    Visual = GetComponentInChildren<PawnVisual>(true);
}

void PawnBody::UpdateBody(float LerpCoef)
{
    // Without a parent the segment stays where it is.
    const Engine::GameObject* parent = Parent.Get();
    if (parent == nullptr)
        return;
    const Engine::Transform& p = parent->transform();
    Engine::Transform& self = transform();
    // With a parent at (0, 2) facing up and a ParentOffset of 0.125, the aim is (0, 1.875).
    const Engine::Vector3 aim = p.Position() - p.Up() * ParentOffset;
    const Engine::Vector3 own = self.Position();
    MoveDir = aim - own;
    AimPos = aim;
    // Facing along MoveDir: the turn whose up axis is MoveDir (none for a segment on its aim).
    self.SetPositionAndRotation(own + Engine::Math::Clamp01(LerpCoef) * (aim - own),
                                Engine::Math::NlerpToUp2D(self.Rotation(), Engine::Math::XY(MoveDir),
                                                    Engine::Math::Clamp01(RotationCoef * LerpCoef)));
}

void PawnBody::SetNewSkin(const PawnSkin& NewSkin, const std::shared_ptr<Engine::Material>& Mat)
{
    if (PawnVisual* v = Visual.Get())
        v->SetNewMesh(NewSkin.Body, Mat);
}

} // namespace Nemora
