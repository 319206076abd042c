/*
 * Objects register with the current World and give back their slot only while that World is still
 * current.
 */
#include "engine/Core/Object.h"

#include "engine/Core/World.h"

namespace Engine
{

Object::Object()
{
    if (World* w = World::Current())
        w->RegisterObject(*this);
}

Object::~Object()
{
    if (world_ != nullptr && World::Current() == world_)
        world_->ReleaseSlot(*this);
}

} // namespace Engine
