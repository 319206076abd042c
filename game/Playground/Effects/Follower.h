#pragma once
// Keeps its object on another object: every frame (after the updates, so it sees where the target
// moved this frame) the object takes the target's position plus FollowOffset in world axes, the
// target's rotation and the target's local scale. A target that no longer exists is not followed;
// the target is forgotten when this object is deactivated (a pooled visual going back to its pool).
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"

namespace Engine
{
class Transform;
}

namespace Nemora
{

class Follower : public Engine::Component
{
public:
    // The followed transform, held through its object so a destroyed target reads as none.
    Engine::Ref<Engine::GameObject> FollowMe;
    Engine::Vector3 FollowOffset{0.0f};

    void Follow(Engine::Transform* FollowIt, const Engine::Vector3& Offset);
    // The followed transform, or null when there is none (or it has been destroyed).
    Engine::Transform* Target() const;

    void LateUpdate() override;
    void OnDisable() override;
};

} // namespace Nemora
