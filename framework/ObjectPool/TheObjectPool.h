#pragma once
// The per-scene pool manager (a singleton manager, not kept across scene switches): builds one pool
// of pre-made objects per designer-set entry when it initialises, hands objects out by pool tag and
// takes them back, so frequent objects (worm segments, pickups, effect visuals, floating numbers)
// are made once per scene. Every pooled template carries a PoolObject.
//
// Contract: main thread only. A handed-out object is active, in its slot, under its pool's container
// (callers that need another parent set it). A returned object is inactive, queued, back under the
// container. When a pool's queue is empty its policy decides: LIMIT hands out nothing, REUSE takes
// back the in-use object handed out most recently (latest activation time, lowest slot on a tie),
// GROW makes one more object and lengthens the slot table by one. Failures log at error level and
// hand out nothing; nothing throws. Objects destroyed behind the pool's back are skipped.
// The static operations act on the scene's registered pool manager and do nothing (none, false)
// when there is none.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Core/Math.h"
#include "engine/Core/Object.h"
#include "framework/General/AManager.h"
#include "framework/ObjectPool/PoolObject.h"

namespace Engine
{
class Camera;
class Material;
} // namespace Engine

namespace Corvant
{

class TheObjectPool : public AManager<TheObjectPool>
{
  public:
    // A component of a pooled object may implement this to hear when the object is handed out and
    // taken back.
    class IPoolObject
    {
      public:
        virtual ~IPoolObject() = default;
        virtual void PoolBeginPlay() = 0; // after the object is handed out
        virtual void PoolEndPlay() = 0;   // before it is taken back
    };

    // A designer-set pool entry.
    class Pool
    {
      public:
        enum class ResizePolicy : int
        {
            LIMIT = 0,
            REUSE = 1,
            GROW = 2
        };
        std::string Tag;
        std::vector<Engine::Prefab> Prefabs; // used in turn; each must carry a PoolObject
        int Size = 0;
        ResizePolicy Resize = ResizePolicy::LIMIT;
    };

    // One built pool.
    class GOPool
    {
      public:
        std::vector<Engine::Prefab> Prefabs;
        int LastInstantiatedPrefabIndex = 0;
        std::string Tag;
        std::deque<Engine::Ref<PoolObject>> AvailableObjects; // inactive, ready, first in first out
        std::vector<Engine::Ref<PoolObject>> ObjectsInUse;    // by PoolID; empty when not handed out
        Pool::ResizePolicy Resize = Pool::ResizePolicy::LIMIT;
        Engine::Ref<Engine::GameObject> Parent;         // the pool manager's object
        Engine::Ref<Engine::GameObject> PoolTransformn; // the pool's container

        // Child objects of the container.
        int Count() const;
        bool HasAvailableObjects() const;
        // Destroys every object of the pool, queued and in use.
        void Clear();
    };

    Engine::Ref<Engine::Camera> Cam;
    std::vector<Pool> Pools;
    std::vector<Engine::Ref<Engine::GameObject>> SceneObjects;
    std::vector<std::shared_ptr<Engine::Material>> Materials;

    static Engine::GameObject* Get(std::string_view Tag, bool bSetPosAndRot);
    static Engine::GameObject* Get(std::string_view Tag, const Engine::Vector3& Position,
                                   const Engine::Quaternion& Rotation, bool bSetPosAndRot);
    static void PutBack(PoolObject* PObject);
    static bool Has(std::string_view Tag);
    // Sets the active state of the object in PObject's slot of the pool Tag (nothing for an empty
    // tag, a missing object or pool, an index outside the table or an empty slot).
    static void SetActive(std::string_view Tag, const PoolObject* PObject, bool bActive);
    // Get(StrID, Pos, Rot, true) only when the manager's camera exists and Pos is on screen.
    static Engine::GameObject* PlayVFX(std::string_view StrID, const Engine::Vector3& Pos,
                                       const Engine::Quaternion& Rot);
    static std::shared_ptr<Engine::Material> GetMaterial(int Index);
    static Engine::GameObject* GetSceneObject(std::string_view Tag);
    static Engine::Transform* GetTransform();

    // Appends an entry (tag = the template's name) unless one with that tag exists; built only by a
    // later initialisation.
    void Add(const Engine::Prefab& PrefabToPool, int Amount, Pool::ResizePolicy ResizeToSet);
    // Builds such a pool at once (without adding it to Pools).
    void RuntimeAdd(const Engine::Prefab& PrefabToPool, int Amount, Pool::ResizePolicy ResizeToSet);

    // The built pool of a tag, or null.
    GOPool* FindPool(std::string_view Tag);
    const GOPool* FindPool(std::string_view Tag) const;

  protected:
    void Init() override;

  private:
    void BuildPool(const Pool& entry);
    // Makes the object of slot n and queues it; false (logged) when no usable copy could be made.
    bool MakeObject(GOPool& pool, int n);
    Engine::GameObject* HandOut(std::string_view Tag, const Engine::Vector3* Position,
                                const Engine::Quaternion* Rotation);
    void TakeBack(PoolObject& marker);
    // Whether the object's PoolID lies inside the pool's slot table; logged when it does not.
    static bool IsSlotOf(const GOPool& pool, const PoolObject& marker);
    void LogNoPool(std::string_view Tag) const;

    std::map<std::string, std::unique_ptr<GOPool>, std::less<>> PoolDict;
    std::map<std::string, Engine::Ref<Engine::GameObject>, std::less<>> SceneObjDic;
};

} // namespace Corvant
