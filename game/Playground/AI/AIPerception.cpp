/*
 * Collects touching objects into one list per layer and answers nearest-object queries by scanning
 * a single list. Awake has to run first, as it finds the layer numbers that the queries use as
 * keys. BeginPlay chooses the worm and Update moves the circle onto it, so distances are measured
 * from where the last update left the circle.
 */
#include "game/Playground/AI/AIPerception.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Layers.h"
#include "game/Playground/AI/AIController.h"
#include "game/Playground/Pawn/Pawn.h"

namespace Nemora
{

void AIPerception::Awake()
{
    MyCollider = GetComponent<Engine::CircleCollider2D>();
    BorderLayer = Engine::Layers::NameToLayer("Borders");
    WormBodyLayer = Engine::Layers::NameToLayer("WormBody");
    WormHeadLayer = Engine::Layers::NameToLayer("WormHead");
    PickupLayerIndex = Engine::Layers::NameToLayer("Pickups");
}

void AIPerception::Update()
{
    if (const Pawn* worm = MyWorm.Get())
        transform().SetPosition(worm->POS());
}

void AIPerception::OnTriggerEnter2D(Engine::Collider2D& other)
{
    AddItemInSight(&other.gameObject());
}

void AIPerception::OnTriggerExit2D(Engine::Collider2D& other)
{
    RemoveItemInSight(&other.gameObject());
}

void AIPerception::BeginPlay(AIController* Controller)
{
    // The worm is copied, not followed through the controller, so a change of pawn needs another
    // call. Without a worm, Update leaves the circle where it is.
    MyWorm = Controller != nullptr ? Controller->MyPawn.Get() : nullptr;
}

void AIPerception::AddItemInSight(Engine::GameObject* Obj)
{
    if (Obj == nullptr)
        return;
    auto it = ObjectsInSight.find(Obj->Layer());
    // Only a layer with no list yet comes through here. An emptied list stays in the map, so later
    // arrivals go through the cap test below.
    if (it == ObjectsInSight.end())
    {
        ObjectsInSight[Obj->Layer()].emplace_back(Obj);
        return;
    }
    // With a cap of 10, an object is taken while the list holds 9 and turned away once it holds
    // 10.
    if (PerceptionObjectsCap <= 0 || static_cast<int>(it->second.size()) >= PerceptionObjectsCap)
        return;
    it->second.emplace_back(Obj);
}

void AIPerception::RemoveItemInSight(Engine::GameObject* Obj)
{
    if (Obj == nullptr)
        return;
    // The layer is read again on the way out, so an object must keep its layer while in sight to
    // be found in its list.
    auto it = ObjectsInSight.find(Obj->Layer());
    if (it == ObjectsInSight.end())
    {
        Engine::Log::Error("Something went wrong here! Object in sight! ", gameObject().Name());
        return;
    }
    // Compared by address: a destroyed object's reference no longer answers Is().
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(),
                              [Obj](const Engine::Ref<Engine::GameObject>& r)
                              { return r == Engine::Ref<Engine::GameObject>(Obj); });
    // Finding nothing is normal for an object the cap turned away. One entry goes per exit,
    // matching one per enter, and erase keeps the arrival order that settles ties.
    if (found != list.end())
        list.erase(found);
}

Engine::GameObject* AIPerception::GetNearestOnLayer(int Layer) const
{
    auto it = ObjectsInSight.find(Layer);
    if (it == ObjectsInSight.end())
        return nullptr;
    const Engine::Vector3 here = transform().Position();
    Engine::GameObject* best = nullptr;
    // Starting at the limit rules out anything 10,000 units away or further, since the comparison
    // is squared and strict.
    float bestSqr = NoneSqrDistance;
    for (const Engine::Ref<Engine::GameObject>& ref : it->second)
    {
        Engine::GameObject* go = ref.Get();
        if (go == nullptr)
            continue;
        // Measured to the object's own position, not to the edge that touches the circle.
        const Engine::Vector3 d = go->transform().Position() - here;
        const float sqr = glm::dot(d, d);
        if (sqr < bestSqr)
        {
            best = go;
            bestSqr = sqr;
        }
    }
    return best;
}

} // namespace Nemora
