/*
 * Chooses between the pool and the engine for each object by looking for a PoolObject on it. Dead
 * objects are stopped before that lookup, and pooled ones are passed on to TheObjectPool, which
 * does its own slot checks.
 */
#include "framework/ObjectPool/PoolExtensionMethods.h"

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "framework/ObjectPool/PoolObject.h"
#include "framework/ObjectPool/TheObjectPool.h"

namespace Corvant
{
namespace
{
std::string NameOf(const Engine::GameObject* GO)
{
    // A null pointer still gives the error lines a name to print.
    return GO ? GO->Name() : std::string("null");
}
} // namespace

void PoolExtensionMethods::PoolDestroy(Engine::GameObject* GO)
{
    if (!Engine::IsAlive(GO))
    {
        Engine::Log::Error("[ERROR] Custom Destroy on Destroed Game Object " + NameOf(GO));
        return;
    }
    // Destroying a pooled object directly would leave its pool one short, so it is handed back
    // instead.
    if (PoolObject* marker = GO->GetComponent<PoolObject>())
        TheObjectPool::PutBack(marker);
    else
        Engine::Destroy(GO);
}

void PoolExtensionMethods::ADestroy(Engine::GameObject* GO)
{
    if (!Engine::IsAlive(GO))
        return;
    GO->GetWorld().GetService<Engine::Assets>().ReleaseInstance(GO);
}

Engine::GameObject* PoolExtensionMethods::PoolInstantiate(const Engine::GameObject* /*self*/,
                                                          const std::string& Tag, const Engine::Vector3& Pos,
                                                          const Engine::Quaternion& Rot)
{
    return TheObjectPool::Get(Tag, Pos, Rot, true);
}

void PoolExtensionMethods::PoolSetActive(Engine::GameObject* GO, bool bActive)
{
    if (!Engine::IsAlive(GO))
    {
        Engine::Log::Error("[ERROR] Set Active on destroyed Game Object " + NameOf(GO));
        return;
    }
    // The pool acts only on a slot in use, so an object waiting in its pool cannot be switched on
    // this way.
    if (const PoolObject* marker = GO->GetComponent<PoolObject>())
        TheObjectPool::SetActive(marker->PoolTag, marker, bActive);
    else
        GO->SetActive(bActive);
}

} // namespace Corvant
