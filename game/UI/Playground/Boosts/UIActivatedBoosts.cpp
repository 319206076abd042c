/*
 * Hands each new effect to the first idle indication of the row. NewBoost filters,
 * NewBoostIndication picks the place, and from then on the indication follows the effect and frees
 * itself.
 */
#include "game/UI/Playground/Boosts/UIActivatedBoosts.h"

#include "engine/Core/GameObject.h"
#include "game/Playground/Effects/EffectBase.h"
#include "game/UI/Playground/Boosts/UIActivatedBoostIndication.h"

namespace Nemora
{

void UIActivatedBoosts::Awake()
{
    UIIndications.clear();
    for (Engine::Transform* child : transform().Children())
        if (auto* indication = child->gameObject().GetComponent<UIActivatedBoostIndication>())
        {
            // Indications are hidden while their icons load, so the row lends itself as the
            // coroutine runner.
            indication->Runner = Engine::Ref<Engine::Component>(this);
            UIIndications.emplace_back(indication);
        }
}

void UIActivatedBoosts::NewBoost(EffectBase* NewEffect)
{
    if (NewEffect == nullptr || NewEffect->Data == nullptr)
        return;
    if (NewEffect->Data->UID == HiddenEffectUID)
        return;
    // Effects that are not unique skip this test, and each activation takes another indication.
    if (NewEffect->Data->bUnique && HasBoost(NewEffect->Data->UID))
        return;
    NewBoostIndication(NewEffect);
}

bool UIActivatedBoosts::HasBoost(const std::string& EffectUID) const
{
    // The null test matters because BoostUID is empty for an indication without an effect, which
    // would otherwise match an empty EffectUID.
    for (const Engine::Ref<UIActivatedBoostIndication>& ref : UIIndications)
        if (const UIActivatedBoostIndication* indication = ref.Get())
            if (indication->MyEffect() != nullptr && indication->BoostUID() == EffectUID)
                return true;
    return false;
}

// Tests the busy flag, not visibility, so an indication still waiting for its icon is not taken
// twice.
void UIActivatedBoosts::NewBoostIndication(EffectBase* NewEffect)
{
    for (const Engine::Ref<UIActivatedBoostIndication>& ref : UIIndications)
        if (UIActivatedBoostIndication* indication = ref.Get();
            indication != nullptr && !indication->bActive())
        {
            indication->BeginPlay(NewEffect);
            return;
        }
}

// Idle indications are ended too, which also hides any whose object is active.
void UIActivatedBoosts::DisableAll()
{
    for (const Engine::Ref<UIActivatedBoostIndication>& ref : UIIndications)
        if (UIActivatedBoostIndication* indication = ref.Get())
            indication->EndPlay();
}

} // namespace Nemora
