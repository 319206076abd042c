#pragma once
// One pooled body segment (pool tag "BP_WormBody"). It eases toward a point ParentOffset behind its
// Parent (the head for segment 0, else the segment in front) and turns toward where it goes with a
// share RotationCoef of the follow rate. The worm owns the segment while it is in its list and sets
// every field; the segment does nothing on its own.
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"

namespace Engine
{
class Collider2D;
class Material;
} // namespace Engine

namespace Nemora
{

struct PawnSkin;
class PawnVisual;

class PawnBody : public Engine::Component
{
public:
    Engine::Ref<Engine::Collider2D> MyCollider; // on the same object, found at creation
    // The object whose transform this segment follows (the head for segment 0, else the segment in
    // front).
    Engine::Ref<Engine::GameObject> Parent;
    float ParentOffset = 0.2f;
    float RotationCoef = 0.1f;
    Engine::Vector3 MoveDir{0.0f};
    Engine::Vector3 AimPos{0.0f};
    // The part's visual (in itself or a child), found at creation; the worm's look goes here.
    Engine::Ref<PawnVisual> Visual;

    void Awake() override;

    // One follow step with the fraction LerpCoef (the frame's dt x follow speed): nothing once the
    // parent is gone.
    void UpdateBody(float LerpCoef);
    // Shows the skin's body mesh with the worm's shared material; a skin without one changes nothing.
    void SetNewSkin(const PawnSkin& NewSkin, const std::shared_ptr<Engine::Material>& Mat);
};

} // namespace Nemora
