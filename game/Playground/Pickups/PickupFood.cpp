#include "game/Playground/Pickups/PickupFood.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Render/MeshRenderer.h"
#include "framework/ObjectPool/PoolExtensionMethods.h"
#include "game/Playground/Pickups/PickupSpawner.h"
#include "game/Playground/Pickups/SceneSpawner.h"

namespace Nemora
{

void PickupFood::Start()
{
    // One spawner per arena; the match keeps it on its own scene object.
    PickupSpawner = Engine::Ref<Nemora::PickupSpawner>(SceneSpawner::Find());
}

Nemora::PickupSpawner* PickupFood::Spawner() const { return PickupSpawner.Get(); }

void PickupFood::Show()
{
    if (const Nemora::PickupSpawner* spawner = PickupSpawner.Get())
        if (!spawner->InsideSpawner(transform().Position2D()))
        {
            // Back in the pool ready to be shown again: its trigger must be on for the next catch.
            if (Engine::CircleCollider2D* c = MyCollider.Get())
                c->SetEnabled(true);
            Corvant::PoolExtensionMethods::PoolDestroy(&gameObject());
            return;
        }
    if (!PossibleMeshes.empty())
        if (Engine::MeshRenderer* mesh = MFilter.Get())
            mesh->SetMesh(PossibleMeshes[static_cast<std::size_t>(
                Engine::Random::Range(0, static_cast<int>(PossibleMeshes.size())))]);
    PickupItem::Show();
}

} // namespace Nemora
