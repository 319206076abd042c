/*
 * Holds a target set by Follow and copies its pose onto this object in LateUpdate, leaving the
 * pose as it is while there is no target.
 */
#include "game/Playground/Effects/Follower.h"

#include "engine/Core/Transform.h"

namespace Nemora
{

void Follower::Follow(Engine::Transform* FollowIt, const Engine::Vector3& Offset)
{
    FollowMe = FollowIt != nullptr ? &FollowIt->gameObject() : nullptr;
    FollowOffset = Offset;
}

Engine::Transform* Follower::Target() const
{
    Engine::GameObject* go = FollowMe.Get();
    return go != nullptr ? &go->transform() : nullptr;
}

void Follower::LateUpdate()
{
    const Engine::Transform* target = Target();
    if (target == nullptr)
        return;
    Engine::Transform& me = transform();
    me.SetPosition(target->Position() + FollowOffset);
    me.SetRotation(target->Rotation());
    me.SetLocalScale(target->LocalScale());
}

// A pooled object that is reused therefore needs a new Follow call before it moves again.
void Follower::OnDisable() { FollowMe.Reset(); }

} // namespace Nemora
