#include "game/Playground/Pickups/PickupItem.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/Tweens.h"
#include "framework/ObjectPool/PoolExtensionMethods.h"
#include "game/Playground/Pawn/PickupCatcher.h"

namespace Nemora
{

Engine::CircleCollider2D* PickupItem::Collider() const { return MyCollider.Get(); }

void PickupItem::Awake()
{
    MyCollider = GetComponent<Engine::CircleCollider2D>();
    if (!MyCollider)
        Engine::Log::Error("Unable to find collider! Fix it please!", gameObject().Name());
}

void PickupItem::OnDestroy() { Engine::Tweens::Kill(transform()); }

void PickupItem::Show()
{
    transform().SetLocalScale(Engine::Vector3(Scale));
    Engine::Tweens::PunchScale(transform(), Engine::Vector3(0.25f), 0.5f, 1, 1.0f).SetEase(Engine::Ease::InOutSine);
    if (Engine::CircleCollider2D* c = MyCollider.Get())
        c->SetEnabled(true);
    bPickudUp_ = false;
}

void PickupItem::OnTriggerEnter2D(Engine::Collider2D& other)
{
    if (PickupCatcher* catcher = other.GetComponent<PickupCatcher>())
        PickMeUp(catcher);
}

void PickupItem::PickMeUp(PickupCatcher* Catcher)
{
    // Two catchers can meet the pickup in the same trigger pass: only the first one eats it.
    if (Catcher == nullptr || bPickudUp_)
        return;
    // Taken before the trigger goes off: switching it off ends the contact with the spawner's
    // circle at once, and the spawner must already see a caught pickup then.
    bPickudUp_ = true;
    if (Engine::CircleCollider2D* c = MyCollider.Get())
        c->SetEnabled(false);
    const Engine::Vector3 target = Catcher->transform().Position();
    Catcher->OnPickup(this);
    if (!Engine::IsAlive(this))
        return;
    Engine::Tweens::Move(transform(), target, CatchFlightSec).OnComplete([this] { Disable(); });
}

void PickupItem::Disable()
{
    Engine::Tweens::Kill(transform());
    transform().SetLocalScale(Engine::Vector3(0.0f));
    EventOnDisable.Raise(this);
    Corvant::PoolExtensionMethods::PoolDestroy(&gameObject());
}

void PickupItem::Respawn()
{
    const Engine::Vector2 v = 2.0f * Engine::Random::InsideUnitCircle();
    transform().SetPosition(transform().Position() + transform().Rotation() * Engine::Vector3(v, 0.0f));
    Show();
}

} // namespace Nemora
