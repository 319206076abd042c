/*
 * Follows one effect from activation to its end. BeginPlay marks the indication busy and starts
 * the icon load, OnIconLoaded makes the object visible, and Update drains the fill until it calls
 * EndPlay. Generation ties each load to the showing that asked for it, and it changes at both the
 * start and the end of a showing.
 */
#include "game/UI/Playground/Boosts/UIActivatedBoostIndication.h"

#include <algorithm>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Image.h"
#include "game/Playground/Effects/EffectBase.h"
#include "game/Playground/Effects/EffectsController.h"
#include "game/Playground/Pawn/Pawn.h"

namespace Nemora
{

namespace
{
// The running effect's shared handle, found among its owner's effects; none when it is not kept.
std::shared_ptr<EffectBase> Share(EffectBase* Effect)
{
    // The caller has only a raw pointer, and a weak reference can be made only from the shared
    // handle that owns the effect, so that handle is looked up by address.
    const Pawn* owner = Effect != nullptr ? Effect->Owner.Get() : nullptr;
    const EffectsController* fx = owner != nullptr ? owner->Effects.Get() : nullptr;
    if (fx == nullptr)
        return nullptr;
    auto it = std::find_if(fx->AllEffects.begin(), fx->AllEffects.end(),
                           [Effect](const std::shared_ptr<EffectBase>& e) { return e.get() == Effect; });
    return it != fx->AllEffects.end() ? *it : nullptr;
}
} // namespace

std::string UIActivatedBoostIndication::BoostUID() const
{
    const EffectBase* effect = MyEffect();
    return effect != nullptr ? effect->UID() : std::string();
}

void UIActivatedBoostIndication::BeginPlay(EffectBase* MyEffectToSet)
{
    // Refuses only an indication that is visible; a hidden one is restarted, and its earlier load
    // becomes outdated.
    if (gameObject().ActiveInHierarchy() && Enabled())
    {
        Engine::Log::Error(AlreadyActiveError, gameObject().Name());
        return;
    }
    if (MyEffectToSet == nullptr || MyEffectToSet->Data == nullptr)
        return;
    // The shared handle is dropped right after this assignment, so the indication never prolongs
    // the effect's life.
    Shown = Share(MyEffectToSet);
    bIsActive = true;
    ++Generation;
    std::string address = "Assets/Nemora/Art/Playground/Boosts/T_" + MyEffectToSet->Data->ImplUID + ".png";
    Engine::Ref<UIActivatedBoostIndication> self(this);
    // Prefers the row's coroutine, then its own; if neither can run, the sprite is loaded directly
    // and OnIconLoaded is called before BeginPlay returns.
    if (Engine::Component* runner = Runner.Get(); runner != nullptr && runner->IsActiveAndEnabled())
        runner->StartCoroutine(LoadIcon(self, std::move(address), Generation));
    else if (IsActiveAndEnabled())
        StartCoroutine(LoadIcon(self, std::move(address), Generation));
    else
        OnIconLoaded(GetWorld().GetService<Engine::Assets>().Load<Engine::Sprite>(address), Generation);
}

// Static and given a Ref, since the routine may run on another component and outlast this
// indication.
Engine::Coroutine UIActivatedBoostIndication::LoadIcon(Engine::Ref<UIActivatedBoostIndication> Self,
                                                       std::string Address, int ForGeneration)
{
    std::shared_ptr<Engine::Sprite> icon =
        co_await Engine::World::Current()->GetService<Engine::Assets>().LoadAsync<Engine::Sprite>(Address);
    if (UIActivatedBoostIndication* indication = Self.Get())
        indication->OnIconLoaded(icon, ForGeneration);
}

void UIActivatedBoostIndication::OnIconLoaded(const std::shared_ptr<Engine::Sprite>& Icon, int ForGeneration)
{
    // The busy flag alone is not enough. A load started at Generation 1 may finish after EndPlay
    // made it 2 and a new BeginPlay made it 3; the flag is true again, but 1 differs from 3 and
    // the old icon is dropped.
    if (!Icon || !bIsActive || ForGeneration != Generation)
        return;
    if (Engine::UI::Image* image = BoostImage.Get())
        image->SetSprite(Icon);
    gameObject().SetActive(true);
}

void UIActivatedBoostIndication::Update()
{
    const EffectBase* effect = MyEffect();
    if (effect != nullptr)
    {
        // With 3 s left of 12 the fill is 0.25; an overall duration of zero gives 0 instead of a
        // division by zero.
        if (Engine::UI::Image* loader = LoaderImage.Get())
            loader->SetFillAmount(
                effect->OverallDuration > 0.0f ? effect->DurationLeft / effect->OverallDuration : 0.0f);
        if (effect->DurationLeft > 0.0f)
            return;
    }
    // Reached both when the time has run out and when the effect no longer exists.
    EndPlay();
}

void UIActivatedBoostIndication::EndPlay()
{
    bIsActive = false;
    Shown.reset();
    ++Generation;
    gameObject().SetActive(false);
}

} // namespace Nemora
