#pragma once
// The base of every pickup: a pooled object with a small circular trigger that pops up when the
// spawner places it (Show) and, when a worm's pickup catcher touches it, is caught once: it marks
// itself taken, switches its trigger off, tells the catcher, flies to the catcher in 0.2 s and goes
// back to its pool (Disable). A caught pickup ignores every further catch until it is shown again.
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

namespace Engine
{
class CircleCollider2D;
}

namespace Nemora
{

class PickupCatcher;

class PickupItem : public Engine::Component
{
public:
    enum class EType : int
    {
        FOOD = 0,
        POWERUP = 1,
        OTHER = 2
    };
    // Handler type of the two events: the pickup concerned.
    using OnPickup = Engine::Event<PickupItem*>;

    static constexpr float CatchFlightSec = 0.2f;

    OnPickup EventOnPickup;  // nothing raises it
    OnPickup EventOnDisable; // raised when the pickup goes back to its pool

    float Scale = 2.0f; // uniform scale while shown

    bool bPickudUp() const { return bPickudUp_; }
    Engine::CircleCollider2D* Collider() const;

    virtual EType Type() const { return EType::OTHER; }
    // Scales the pickup to Scale with a short punch, switches its trigger on and makes it catchable.
    virtual void Show();

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

protected:
    // Kills its tweens, hides it (scale zero), raises EventOnDisable and returns it to its pool.
    virtual void Disable();

    Engine::Ref<Engine::CircleCollider2D> MyCollider; // found on creation

private:
    void PickMeUp(PickupCatcher* Catcher);
    // Moves by 2 x a random point of the unit disc in its own axes and shows itself again.
    void Respawn();

    bool bPickudUp_ = false;
};

} // namespace Nemora
