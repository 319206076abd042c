#pragma once
// A computer-driven worm's eyes: a circle trigger that follows its worm's head every frame and
// keeps, per layer, the objects touching it in arrival order. A layer's list holds at most
// PerceptionObjectsCap objects (its first object is always taken); an object that arrives while its
// list is full stays untracked until it leaves and enters again. Lists change only through the
// trigger callbacks and keep their contents across the worm's death.
#include <map>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"

namespace Engine
{
class CircleCollider2D;
class Collider2D;
} // namespace Engine

namespace Nemora
{

class AIController;
class Pawn;

class AIPerception : public Engine::Component
{
  public:
    static constexpr float NoneSqrDistance = 100000000.0f; // nothing this far or further is nearest

    Engine::Ref<Engine::CircleCollider2D> MyCollider; // found on the object at creation
    std::map<int, std::vector<Engine::Ref<Engine::GameObject>>> ObjectsInSight;
    int PerceptionObjectsCap = 10;
    int BorderLayer = -1;
    int WormBodyLayer = -1;
    int WormHeadLayer = -1;
    int PickupLayerIndex = -1;
    Engine::Ref<Pawn> MyWorm;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

    // Follows the controller's worm from now on.
    void BeginPlay(AIController* Controller);

    void AddItemInSight(Engine::GameObject* Obj);
    void RemoveItemInSight(Engine::GameObject* Obj);

    // The tracked object of the layer nearest to this object's position (earlier arrival wins a
    // tie), or none. Objects gone since they arrived are passed over.
    Engine::GameObject* GetNearestOnLayer(int Layer) const;
    Engine::GameObject* GetNearestPickup() const { return GetNearestOnLayer(PickupLayerIndex); }
    Engine::GameObject* GetNearestBody() const { return GetNearestOnLayer(WormBodyLayer); }
    Engine::GameObject* GetNearestBorder() const { return GetNearestOnLayer(BorderLayer); }
    Engine::GameObject* GetNearestWorm() const { return GetNearestOnLayer(WormHeadLayer); }
};

} // namespace Nemora
