/*
 * Starts j after i, so three colliders give the pairs (0,1), (0,2) and (1,2).
 */
#include "framework/Utils/IgnoreCollisions2D.h"

#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Physics2D.h"

namespace Corvant
{

void IgnoreCollisions2D::Awake()
{
    Engine::Physics2D& physics = GetWorld().GetService<Engine::Physics2D>();
    for (std::size_t i = 0; i < IgnoreUs.size(); ++i)
        for (std::size_t j = i + 1; j < IgnoreUs.size(); ++j)
        {
            Engine::Collider2D* a = IgnoreUs[i].Get();
            Engine::Collider2D* b = IgnoreUs[j].Get();
            // The same collider may be listed twice, and must not be paired with itself.
            if (a != nullptr && b != nullptr && a != b)
                physics.IgnoreCollision(*a, *b, true);
        }
}

} // namespace Corvant
