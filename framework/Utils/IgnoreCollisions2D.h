#pragma once
// On creation, every pair of distinct colliders in IgnoreUs (each pair once) stops meeting in the
// 2D physics world; an empty list, or colliders that are gone, do nothing.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Engine
{
class Collider2D;
}

namespace Corvant
{

class IgnoreCollisions2D : public Engine::Component
{
  public:
    std::vector<Engine::Ref<Engine::Collider2D>> IgnoreUs;

    void Awake() override;
};

} // namespace Corvant
