#pragma once
// Operations on any scene object that respect pooling: taking it out of the scene (pooled objects
// go back to their pool, others are destroyed), handing one out of a pool, and switching it on or
// off through its pool. Main thread only; failures are logged, never thrown.

#include <string>

#include "engine/Core/Math.h"

namespace Engine
{
class GameObject;
}

namespace Corvant
{

class PoolExtensionMethods
{
  public:
    // A destroyed or missing object logs "[ERROR] Custom Destroy on Destroed Game Object {name}"; one
    // with a PoolObject goes back to its pool; any other is destroyed (at the end of the frame).
    static void PoolDestroy(Engine::GameObject* GO);
    // An existing object is released as an instance made from a template (which destroys it); a
    // destroyed one: nothing.
    static void ADestroy(Engine::GameObject* GO);
    // TheObjectPool::Get(Tag, Pos, Rot, true); the object it is called on plays no part.
    static Engine::GameObject* PoolInstantiate(const Engine::GameObject* self, const std::string& Tag,
                                               const Engine::Vector3& Pos, const Engine::Quaternion& Rot);
    // A pooled object through TheObjectPool::SetActive; another object directly; a destroyed one logs
    // "[ERROR] Set Active on destroyed Game Object {name}".
    static void PoolSetActive(Engine::GameObject* GO, bool bActive);
};

} // namespace Corvant
