#pragma once
// A tweened show and hide of one interface rectangle: it slides between a hidden and a shown
// anchored position and/or scales between a hidden and a shown scale, in unscaled time with the
// element's duration, delay and easing. Show kills whatever still runs on the rectangle and
// activates it; Hide lets running tweens be and, when DisableAfterHide, deactivates the element as
// each hide tween completes.

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Object.h"
#include "engine/Tween/Ease.h"

namespace Engine::UI
{
class RectTransform;
}

namespace Corvant
{

class UIShowHideElement : public Engine::Component
{
  public:
    Engine::Ref<Engine::UI::RectTransform> RectTransform;
    bool bMove = false;
    Engine::Vector2 HiddenPosition{0.0f};
    Engine::Vector2 ShownPosition{0.0f};
    bool bScale = false;
    Engine::Vector3 HiddenScale{0.0f};
    Engine::Vector3 ShownScale{1.0f};
    float Duration = 0.3f;
    float Delay = 0.0f;
    Engine::Ease Ease = Engine::Ease::OutQuad;
    bool DisableAfterHide = true;

    void Awake() override;
    void OnDestroy() override;

    // bFromHidden: start the slide from the hidden position.
    void Show(bool bFromHidden);
    // bFromShown: start the slide from the shown position.
    void Hide(bool bFromShown);

  private:
    Engine::UI::RectTransform& Rect();
    void AfterHideTween();
};

} // namespace Corvant
