/*
 * Gates the head's trigger contacts, keeps the invulnerability effect and hands the skin's head
 * mesh to the visual. Awake looks up the layer index, collider and visual that the other methods
 * rely on, so contacts filter correctly only after it has run.
 */
#include "game/Playground/Pawn/PawnHead.h"

#include "game/Playground/Effects/Follower.h"

#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Layers.h"
#include "engine/Render/MeshRenderer.h"
#include "framework/ObjectPool/PoolExtensionMethods.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "game/Configs/PawnSkin.h"
#include "game/Playground/Pawn/PawnVisualHead.h"

namespace Nemora
{

void PawnHead::Awake()
{
    WormBodyLayerIndex = Engine::Layers::NameToLayer("WormBody");
    MyCollider = GetComponent<Engine::Collider2D>();
    Visual = GetComponentInChildren<PawnVisualHead>(true);
}

void PawnHead::OnTriggerEnter2D(Engine::Collider2D& other)
{
    if (bInvulnerability && other.gameObject().Layer() == WormBodyLayerIndex)
        return;
    EventOnTriggerEnter.Raise(&other);
}

void PawnHead::SetInvulnerability(bool bActive)
{
    bInvulnerability = bActive;
    // A visual already held goes back first, so a second activation never strands one.
    if (Engine::GameObject* held = InvulnerabilityVFX.Get())
        Corvant::PoolExtensionMethods::PoolDestroy(held);
    // The returned effect goes back to the pool, so a reference kept here could return it a second
    // time on the next call.
    InvulnerabilityVFX.Reset();
    if (!bActive)
        return;
    Engine::GameObject* vfx = Corvant::TheObjectPool::Get("VFX_INVULNERABILITY", true);
    if (vfx == nullptr)
        return;
    InvulnerabilityVFX = vfx;
    // A follower gets an offset towards the viewer that grows with the head: at scale 2 it is z =
    // -3. Without one the effect becomes a child and takes the head's movement and scale from its
    // transform.
    if (auto* follower = vfx->GetComponent<Follower>())
        follower->Follow(&transform(), Engine::Vector3(0.0f, 0.0f, -1.5f * transform().LossyScale().x));
    else
    {
        vfx->transform().SetParent(&transform(), false);
        vfx->transform().SetLocalPosition(Engine::Vector3(0.0f));
    }
}

std::shared_ptr<Engine::Material> PawnHead::MATERIAL()
{
    PawnVisualHead* v = Visual.Get();
    Engine::MeshRenderer* r = v != nullptr ? v->meshRenderer.Get() : nullptr;
    return r != nullptr ? r->GetMaterial() : nullptr;
}

void PawnHead::SetNewSkin(const PawnSkin& NewSkin, const std::shared_ptr<Engine::Material>& Mat)
{
    if (PawnVisualHead* v = Visual.Get())
        v->SetNewMesh(NewSkin.Head, Mat);
}

} // namespace Nemora
