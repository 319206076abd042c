#pragma once
// The press feel of a button: pressing shrinks the target to pressScalePerc of its start scale over
// pressDurationSec; releasing (only after a press) overshoots to releaseScalePerc over 60 % of
// releaseDurationSec and settles back over the other 40 % (when isScaleUp; otherwise the release
// only stops the press animation and leaves the scale where it is); leaving the button while
// pressed, not dragging and off the start scale, eases back over 0.1 s of scaled time and cancels
// the press. Press and release run in unscaled time. One tween at a time: each step kills the last.

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Object.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/EventHandlers.h"

namespace Corvant
{

class ButtonAnimation : public Engine::Component,
                        public Engine::UI::IPointerDownHandler,
                        public Engine::UI::IPointerUpHandler,
                        public Engine::UI::IPointerExitHandler
{
  public:
    static constexpr float ExitReturnSeconds = 0.1f;

    float pressScalePerc = 0.95f;
    float pressDurationSec = 0.2f;
    float releaseScalePerc = 1.03f;
    float releaseDurationSec = 0.3f;
    bool bSetStartScale = false;
    Engine::Vector3 startScale{1.0f};
    // The object whose scale animates; its own when unset.
    Engine::Ref<Engine::GameObject> transformToScale;
    bool isScaleUp = true;
    Engine::Vector3 _startScale{1.0f};
    Engine::Tween _currentTween;
    bool _isDown = false;
    bool _isTweeningInProgress = false;

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    void OnPointerExit(Engine::UI::PointerEventData& eventData) override;

    virtual void PointerDown();
    virtual void PointerUp();

    void SetStartScale(const Engine::Vector3& scale) { _startScale = scale; }

  private:
    Engine::Transform* Target() const;
    void KillCurrent();
    void Track(Engine::Tween tween);
};

} // namespace Corvant
