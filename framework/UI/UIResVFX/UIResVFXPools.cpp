/*
 * Describes the pooled icon and group as prefabs whose objects are assembled by a function instead
 * of loaded from an asset, and registers both with a pool. Each prefab carries the same constant
 * as its pool entry, and UIResVFXBunch asks for icons by that constant, so the names must stay in
 * step.
 */
#include "framework/UI/UIResVFX/UIResVFXPools.h"

#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "framework/General/Constants.h"
#include "framework/ObjectPool/PoolObject.h"
#include "framework/UI/UIResVFX/UIResVFX.h"
#include "framework/UI/UIResVFX/UIResVFXBunch.h"

namespace Corvant
{

Engine::Prefab UIResVFXPools::Icon()
{
    return Engine::Prefab{"Assets/Corvant/Prefabs/UIResVFX.prefab", Constants::VFX::SoftVFX,
                          [](Engine::GameObject& root)
                          {
                              root.AddComponent<PoolObject>();
                              Engine::UI::RectTransform::Of(root).SetSizeDelta(Engine::Vector2(IconSize));
                              auto* image = root.AddComponent<Engine::UI::Image>();
                              // The icons fly over the interface, so they must not catch pointer
                              // input meant for what lies beneath.
                              image->SetRaycastTarget(false);
                              image->SetPreserveAspect(true);
                              root.AddComponent<UIResVFX>();
                          }};
}

Engine::Prefab UIResVFXPools::Group()
{
    return Engine::Prefab{"Assets/Corvant/Prefabs/UIResVFXBunch.prefab", Constants::VFX::SoftVFXBunch,
                          [](Engine::GameObject& root)
                          {
                              root.AddComponent<PoolObject>();
                              // The group draws nothing itself; it needs the rect as a parent for
                              // its icons.
                              Engine::UI::RectTransform::Of(root);
                              root.AddComponent<UIResVFXBunch>();
                          }};
}

// Appends without looking for existing entries, so a second call on the same pool adds both again.
void UIResVFXPools::AddTo(TheObjectPool& Pool, int Icons, int Groups)
{
    using Policy = TheObjectPool::Pool::ResizePolicy;
    Pool.Pools.push_back(TheObjectPool::Pool{Constants::VFX::SoftVFX, {Icon()}, Icons, Policy::GROW});
    Pool.Pools.push_back(TheObjectPool::Pool{Constants::VFX::SoftVFXBunch, {Group()}, Groups, Policy::GROW});
}

} // namespace Corvant
