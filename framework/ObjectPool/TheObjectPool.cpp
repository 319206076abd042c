/*
 * Keeps ready-made copies of templates by tag and hands them out and takes them back instead of
 * creating and destroying them. Init builds the pools from the configured list; each pool has a
 * queue of waiting objects and a table of those in use, indexed by PoolID. HandOut moves an object
 * from the queue to its table slot and TakeBack moves it back, so a filled slot is the proof that
 * an object is out. The static functions reach the single instance and return null or do nothing
 * when there is none.
 */
#include "framework/ObjectPool/TheObjectPool.h"

#include <spdlog/fmt/fmt.h>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "framework/Utils/ExtensionMethods.h"

namespace Corvant
{
namespace
{
// Clears dead references from the front only, which is enough for HandOut to take a live front
// object. Dead ones further back stay until they reach the front.
void DropDestroyed(std::deque<Engine::Ref<PoolObject>>& queue)
{
    while (!queue.empty() && !queue.front())
        queue.pop_front();
}

void CallBeginPlay(Engine::GameObject& go)
{
    for (TheObjectPool::IPoolObject* p : go.GetComponents<TheObjectPool::IPoolObject>())
        p->PoolBeginPlay();
}

void CallEndPlay(Engine::GameObject& go)
{
    for (TheObjectPool::IPoolObject* p : go.GetComponents<TheObjectPool::IPoolObject>())
        p->PoolEndPlay();
}

// Whether a template's root carries a PoolObject, checked on a copy made under an inactive parent so
// that none of its components wakes.
bool TemplateHasMarker(Engine::World& world, const Engine::Prefab& prefab)
{
    Engine::GameObject* probe = world.CreateGameObject("PoolTemplateProbe");
    probe->SetActive(false);
    // The parent must already be inactive at this point, or the copy's components would wake
    // during the check.
    Engine::GameObject* copy = world.Instantiate(prefab, &probe->transform());
    const bool has = copy != nullptr && copy->GetComponent<PoolObject>() != nullptr;
    world.DestroyImmediate(probe);
    return has;
}
} // namespace

// Counts the children of the container, waiting or in use, since handing out does not change the
// parent. An object moved elsewhere by its user is missing from the count until it is returned.
int TheObjectPool::GOPool::Count() const
{
    const Engine::GameObject* container = PoolTransformn.Get();
    return container ? static_cast<int>(container->transform().ChildCount()) : 0;
}

bool TheObjectPool::GOPool::HasAvailableObjects() const
{
    // Looks through the whole queue, because a live object may stand behind destroyed ones.
    for (const auto& r : AvailableObjects)
        if (r)
            return true;
    return false;
}

void TheObjectPool::GOPool::Clear()
{
    for (auto& r : AvailableObjects)
        if (PoolObject* p = r.Get())
            Engine::Destroy(&p->gameObject());
    for (auto& r : ObjectsInUse)
        if (PoolObject* p = r.Get())
            Engine::Destroy(&p->gameObject());
    AvailableObjects.clear();
    // The slots are emptied but the table keeps its length, so an object added later by GROW gets
    // a new number after the old ones.
    for (auto& r : ObjectsInUse)
        r.Reset();
}

void TheObjectPool::Init()
{
    for (const auto& obj : SceneObjects)
        if (Engine::GameObject* go = obj.Get())
            SceneObjDic.emplace(go->Name(), obj); // the first of a name stays
    for (const Pool& entry : Pools)
        BuildPool(entry);
    Cam = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    if (!Cam)
        Engine::Log::Error("Unable to find main Camera on the scene!", gameObject().Name());
}

void TheObjectPool::LogNoPool(std::string_view Tag) const
{
    Engine::Log::Error(fmt::format("{} [ERROR] Unable to Find Pool with TAG: {}", gameObject().Name(), Tag));
}

TheObjectPool::GOPool* TheObjectPool::FindPool(std::string_view Tag)
{
    auto it = PoolDict.find(Tag);
    return it == PoolDict.end() ? nullptr : it->second.get();
}

const TheObjectPool::GOPool* TheObjectPool::FindPool(std::string_view Tag) const
{
    auto it = PoolDict.find(Tag);
    return it == PoolDict.end() ? nullptr : it->second.get();
}

void TheObjectPool::BuildPool(const Pool& entry)
{
    Engine::World& world = GetWorld();
    // Only the first template is probed here; the others are checked as MakeObject copies them.
    if (!entry.Prefabs.empty() && !TemplateHasMarker(world, entry.Prefabs.front()))
    {
        Engine::Log::Error("[ERROR] Missing PoolObject component! " + entry.Tag);
        return;
    }
    // The first pool under a tag stays, and a later entry with the same tag is ignored.
    if (FindPool(entry.Tag) != nullptr)
        return;
    auto built = std::make_unique<GOPool>();
    GOPool& pool = *built;
    pool.Prefabs = entry.Prefabs;
    pool.Tag = entry.Tag;
    pool.Resize = entry.Resize;
    pool.Parent = Engine::Ref<Engine::GameObject>(&gameObject());
    PoolDict.emplace(entry.Tag, std::move(built));
    // The pool is registered by now, so Has finds it, but with no container or slots it can
    // neither hand out nor grow.
    if (entry.Prefabs.empty() || entry.Size <= 0 || entry.Tag.empty())
        return;
    // All slots exist before the first object is made. If making number 2 of 5 fails, two objects
    // are waiting and the table still has five slots.
    pool.ObjectsInUse.assign(static_cast<std::size_t>(entry.Size), Engine::Ref<PoolObject>());
    Engine::GameObject* container = world.CreateGameObject(entry.Tag, &transform());
    pool.PoolTransformn = Engine::Ref<Engine::GameObject>(container);
    for (int n = 0; n < entry.Size; ++n)
        if (!MakeObject(pool, n))
            break;
}

bool TheObjectPool::MakeObject(GOPool& pool, int n)
{
    // Templates are taken in turn. With two templates and a stored value of 2, the index is 0 and
    // 1 is stored for the next call. The list must not be empty, since the remainder divides by
    // its size; both callers check that.
    const int index = pool.LastInstantiatedPrefabIndex % static_cast<int>(pool.Prefabs.size());
    pool.LastInstantiatedPrefabIndex = index + 1;
    const Engine::Prefab& prefab = pool.Prefabs[static_cast<std::size_t>(index)];
    Engine::World& world = GetWorld();
    Engine::GameObject* copy = world.Instantiate(prefab, nullptr);
    PoolObject* marker = Engine::IsAlive(copy) ? copy->GetComponent<PoolObject>() : nullptr;
    if (marker == nullptr)
    {
        // A later template without the marker cannot be pooled either.
        if (Engine::IsAlive(copy))
            world.DestroyImmediate(copy);
        Engine::Log::Error("[ERROR] Error while adding objects to the pool!");
        return false;
    }
    copy->SetName(prefab.name);
    marker->PoolTag = pool.Tag;
    // The number must equal the object's index in ObjectsInUse, as every later lookup goes through
    // it.
    marker->PoolID = n;
    if (Engine::GameObject* container = pool.PoolTransformn.Get())
        copy->transform().SetParent(&container->transform(), true);
    // Waiting objects are inactive, so the switch in HandOut is a fresh activation and PoolObject
    // restarts its time and timer.
    copy->SetActive(false);
    pool.AvailableObjects.push_back(Engine::Ref<PoolObject>(marker));
    return true;
}

// Position and Rotation count only when both are given; otherwise the object keeps the transform
// it had. Null is returned for an empty tag, an unknown pool, or a pool that has nothing to give
// under its policy.
Engine::GameObject* TheObjectPool::HandOut(std::string_view Tag, const Engine::Vector3* Position,
                                           const Engine::Quaternion* Rotation)
{
    if (Tag.empty())
        return nullptr;
    GOPool* pool = FindPool(Tag);
    if (pool == nullptr)
    {
        LogNoPool(Tag);
        return nullptr;
    }
    DropDestroyed(pool->AvailableObjects);
    if (pool->AvailableObjects.empty())
    {
        switch (pool->Resize)
        {
        // The queue stays empty, so the call ends with null below.
        case Pool::ResizePolicy::LIMIT:
            break;
        case Pool::ResizePolicy::REUSE:
        {
            PoolObject* latest = nullptr;
            for (const auto& slot : pool->ObjectsInUse)
                if (PoolObject* p = slot.Get())
                    if (latest == nullptr || p->ActivationTime > latest->ActivationTime)
                        latest = p;
            if (latest == nullptr)
            {
                Engine::Log::Error(fmt::format("[ERROR] RemoveObjectFromUse:( {} {}", pool->Tag, -1));
                break;
            }
            // PoolID is a public field: check it before it indexes the table, as a return does.
            if (!IsSlotOf(*pool, *latest))
                break;
            // The object is ended like a returned one before it starts again, so its components
            // get PoolEndPlay and then PoolBeginPlay.
            CallEndPlay(latest->gameObject());
            pool->ObjectsInUse[static_cast<std::size_t>(latest->PoolID)].Reset();
            latest->gameObject().SetActive(false);
            // The queue was empty, so this object is also the front one and is handed out in this
            // same call.
            pool->AvailableObjects.push_back(Engine::Ref<PoolObject>(latest));
            break;
        }
        case Pool::ResizePolicy::GROW:
            if (!pool->Prefabs.empty() && pool->PoolTransformn)
            {
                // The new number is the current table length: with 4 slots the object gets PoolID
                // 4, and the table then grows to 5. The slot is added only on success, so a
                // failure leaves the table as it was.
                const int n = static_cast<int>(pool->ObjectsInUse.size());
                if (MakeObject(*pool, n))
                    pool->ObjectsInUse.emplace_back();
            }
            break;
        }
    }
    DropDestroyed(pool->AvailableObjects);
    if (pool->AvailableObjects.empty())
        return nullptr;
    PoolObject* marker = pool->AvailableObjects.front().Get();
    pool->AvailableObjects.pop_front();
    Engine::GameObject& go = marker->gameObject();
    if (Position != nullptr && Rotation != nullptr)
    {
        // Placed before activation, so code that runs on enabling already sees the new position
        // and rotation.
        go.transform().SetPosition(*Position);
        go.transform().SetRotation(*Rotation);
    }
    go.SetActive(true);
    // The slot is filled before PoolBeginPlay, so a component that returns its object from there
    // is recognised as in use.
    if (marker->PoolID >= 0 && static_cast<std::size_t>(marker->PoolID) < pool->ObjectsInUse.size())
        pool->ObjectsInUse[static_cast<std::size_t>(marker->PoolID)] = Engine::Ref<PoolObject>(marker);
    CallBeginPlay(go);
    return &go;
}

// A range check only: with 5 slots, 0 to 4 pass, while -1 and 5 are logged and refused. It does
// not tell whether the slot holds this object.
bool TheObjectPool::IsSlotOf(const GOPool& pool, const PoolObject& marker)
{
    if (marker.PoolID >= 0 && static_cast<std::size_t>(marker.PoolID) < pool.ObjectsInUse.size())
        return true;
    Engine::Log::Error(fmt::format("[ERROR] ObjectsInUse Capacity is nit proper! PoolID: {} Capacity: {}",
                                   marker.PoolID, pool.ObjectsInUse.size()));
    return false;
}

void TheObjectPool::TakeBack(PoolObject& marker)
{
    GOPool* pool = FindPool(marker.PoolTag);
    if (pool == nullptr)
    {
        LogNoPool(marker.PoolTag);
        return;
    }
    if (!IsSlotOf(*pool, marker))
        return;
    Engine::Ref<PoolObject>& slot = pool->ObjectsInUse[static_cast<std::size_t>(marker.PoolID)];
    if (!slot.Is(&marker))
        return; // not in use (returned twice, or never handed out)
    // Emptied before PoolEndPlay runs, so a second return made from inside it stops at the check
    // above and the object is not queued twice.
    slot.Reset();
    CallEndPlay(marker.gameObject());
    // The user may have moved the object under another parent; this brings it back under the
    // container, whose children Count relies on.
    if (Engine::GameObject* container = pool->PoolTransformn.Get())
        marker.transform().SetParent(&container->transform(), false);
    marker.gameObject().SetActive(false);
    pool->AvailableObjects.push_back(Engine::Ref<PoolObject>(&marker));
}

Engine::GameObject* TheObjectPool::Get(std::string_view Tag, bool bSetPosAndRot)
{
    // With bSetPosAndRot true the object goes to the origin unrotated; with false it stays where
    // it last was.
    return Get(Tag, Engine::Vector3(0.0f), Engine::Math::Identity(), bSetPosAndRot);
}

Engine::GameObject* TheObjectPool::Get(std::string_view Tag, const Engine::Vector3& Position,
                                       const Engine::Quaternion& Rotation, bool bSetPosAndRot)
{
    if (!Exist())
        return nullptr;
    return bSetPosAndRot ? I()->HandOut(Tag, &Position, &Rotation) : I()->HandOut(Tag, nullptr, nullptr);
}

void TheObjectPool::PutBack(PoolObject* PObject)
{
    if (!Exist())
    {
        Engine::Log::Error(
            "[ERROR] Trying to Put Back object to Pool -> But there is no TheObjectPool exists.");
        return;
    }
    if (!Engine::IsAlive(PObject))
    {
        Engine::Log::Error("[ERROR] Trying to return NULL Object to the pool!");
        return;
    }
    I()->TakeBack(*PObject);
}

bool TheObjectPool::Has(std::string_view Tag)
{
    return Exist() && !Tag.empty() && I()->FindPool(Tag) != nullptr;
}

void TheObjectPool::SetActive(std::string_view Tag, const PoolObject* PObject, bool bActive)
{
    if (!Exist() || Tag.empty() || !Engine::IsAlive(PObject))
        return;
    GOPool* pool = I()->FindPool(Tag);
    // The negative test comes first because the cast to an unsigned type would turn -1 into a huge
    // index.
    if (pool == nullptr || PObject->PoolID < 0 ||
        static_cast<std::size_t>(PObject->PoolID) >= pool->ObjectsInUse.size())
        return;
    // The slot of a waiting object is empty, so nothing happens to it; only objects handed out are
    // switched.
    if (PoolObject* inSlot = pool->ObjectsInUse[static_cast<std::size_t>(PObject->PoolID)].Get())
        inSlot->gameObject().SetActive(bActive);
}

Engine::GameObject* TheObjectPool::PlayVFX(std::string_view StrID, const Engine::Vector3& Pos,
                                           const Engine::Quaternion& Rot)
{
    if (!Exist())
        return nullptr;
    const Engine::Camera* cam = I()->Cam.Get();
    // An effect out of view takes no object from its pool. Callers must therefore expect null even
    // when the pool exists and has objects waiting.
    if (cam == nullptr || !ExtensionMethods::IsOnScreen(cam, Pos, 0.0f, 0.0f))
        return nullptr;
    return Get(StrID, Pos, Rot, true);
}

std::shared_ptr<Engine::Material> TheObjectPool::GetMaterial(int Index)
{
    if (!Exist())
        return nullptr;
    return ExtensionMethods::GetSafe(I()->Materials, Index);
}

Engine::GameObject* TheObjectPool::GetSceneObject(std::string_view Tag)
{
    if (!Exist())
        return nullptr;
    // The names are those the objects had when Init ran; renaming one later does not change the
    // key it is found by.
    const auto& dict = I()->SceneObjDic;
    auto it = dict.find(Tag);
    return it == dict.end() ? nullptr : it->second.Get();
}

Engine::Transform* TheObjectPool::GetTransform()
{
    return Exist() ? &I()->transform() : nullptr;
}

// Only extends the list that Init reads, so it has to be called before Init to produce a pool. A
// template whose name is already listed as a tag is skipped.
void TheObjectPool::Add(const Engine::Prefab& PrefabToPool, int Amount, Pool::ResizePolicy ResizeToSet)
{
    for (const Pool& p : Pools)
        if (p.Tag == PrefabToPool.name)
            return;
    Pools.push_back(Pool{PrefabToPool.name, {PrefabToPool}, Amount, ResizeToSet});
}

void TheObjectPool::RuntimeAdd(const Engine::Prefab& PrefabToPool, int Amount, Pool::ResizePolicy ResizeToSet)
{
    // Builds the pool at once without touching the Pools list, with the template's name as its
    // tag. BuildPool leaves an existing pool of that name alone, including its size and policy.
    BuildPool(Pool{PrefabToPool.name, {PrefabToPool}, Amount, ResizeToSet});
}

} // namespace Corvant
