#pragma once
// A food pickup (pool tag "Pickup_Food"): the eater gains ScoreAmount points. Food is only shown
// inside the match's pickup spawner circle: a food shown outside it goes straight back to its pool.
// It learns the spawner when it first starts, so its very first Show (on the frame it is first
// handed out) is never rejected.
#include <memory>
#include <vector>

#include "game/Playground/Pickups/PickupItem.h"

namespace Engine
{
class Mesh;
class MeshRenderer;
} // namespace Engine

namespace Nemora
{

class PickupSpawner;

class PickupFood : public PickupItem
{
public:
    int ScoreAmount = 10;
    Engine::Ref<Engine::MeshRenderer> MFilter;               // the visual's mesh holder
    std::vector<std::shared_ptr<Engine::Mesh>> PossibleMeshes; // one is picked at every Show

    EType Type() const override { return EType::FOOD; }
    void Show() override;
    void Start() override;

    Nemora::PickupSpawner* Spawner() const;

private:
    Engine::Ref<Nemora::PickupSpawner> PickupSpawner;
};

} // namespace Nemora
