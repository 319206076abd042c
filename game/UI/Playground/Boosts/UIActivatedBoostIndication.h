#pragma once
// One icon of the active-effects row: shows one effect of the player's worm with a fill that
// drains with the effect's remaining time, and hides itself when the effect runs out or is gone.
// Busy (bActive) from BeginPlay until EndPlay; its object is shown once the effect's icon has
// loaded (an icon that does not load leaves it hidden and busy until the row is cleared). An icon
// that finishes loading after the indication was ended shows nothing.
// The effect is looked for among its owner's running effects and held weakly: an effect that is
// dropped (or never kept, having no duration) counts as shown no more.
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Object.h"

namespace Engine
{
class Sprite;
}
namespace Engine::UI
{
class Image;
}

namespace Nemora
{

class EffectBase;

class UIActivatedBoostIndication : public Engine::Component
{
  public:
    static constexpr const char* AlreadyActiveError = "Activated Boost element is already active!";

    Engine::Ref<Engine::UI::Image> LoaderImage;
    Engine::Ref<Engine::UI::Image> BoostImage;

    bool bActive() const { return bIsActive; }
    // The shown effect, or null.
    EffectBase* MyEffect() const { return Shown.lock().get(); }
    // The shown effect's identifier; empty when it shows none.
    std::string BoostUID() const;

    // Icon loads run on Runner when it is set and active (the row), so a hidden indication can load.
    Engine::Ref<Engine::Component> Runner;

    void BeginPlay(EffectBase* MyEffectToSet);
    void EndPlay();
    void Update() override;

  private:
    static Engine::Coroutine LoadIcon(Engine::Ref<UIActivatedBoostIndication> Self, std::string Address,
                                      int ForGeneration);
    void OnIconLoaded(const std::shared_ptr<Engine::Sprite>& Icon, int ForGeneration);

    std::weak_ptr<EffectBase> Shown;
    bool bIsActive = false;
    int Generation = 0;
};

} // namespace Nemora
