#pragma once
// The worm's head: owns the head's trigger collider and passes its contacts on through
// EventOnTriggerEnter, except, while invulnerable, contacts with objects on the layer "WormBody"
// (other worms' bodies), which are dropped. Borders and the station are always passed on.
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"

namespace Engine
{
class Collider2D;
class Material;
} // namespace Engine

namespace Nemora
{

struct PawnSkin;
class PawnVisualHead;

class PawnHead : public Engine::Component
{
public:
    Engine::Event<Engine::Collider2D*> EventOnTriggerEnter;
    Engine::Ref<Engine::Collider2D> MyCollider; // the head's trigger, found at creation
    bool bInvulnerability = false;
    Engine::Ref<Engine::GameObject> InvulnerabilityVFX;
    int WormBodyLayerIndex = -1;
    // The head's visual (mesh, face, hat, hands, mouth), in a child, found at creation.
    Engine::Ref<PawnVisualHead> Visual;

    void Awake() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    // On: sets the flag and holds a "VFX_INVULNERABILITY" visual from the pool on the head; off:
    // clears the flag and returns the held visual when it still exists.
    void SetInvulnerability(bool bActive);
    // The head renderer's own material instance (made on first request); none without a renderer.
    std::shared_ptr<Engine::Material> MATERIAL();
    // Shows the skin's head mesh with Mat; a skin without one changes nothing.
    void SetNewSkin(const PawnSkin& NewSkin, const std::shared_ptr<Engine::Material>& Mat);
};

} // namespace Nemora
