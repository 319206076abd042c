/*
 * Turns pointer events into scale tweens on one target, each aimed at a multiple of _startScale
 * rather than of the current scale, so interrupted presses do not drift. _isDown pairs a press
 * with its release or exit, and every new tween follows KillCurrent and goes through Track, which
 * keeps the handle and the progress flag in step.
 */
#include "framework/UI/GeneralHelpers/ButtonAnimation.h"

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/PointerEventData.h"

namespace Corvant
{

void ButtonAnimation::Awake()
{
    if (!transformToScale)
        transformToScale = Engine::Ref<Engine::GameObject>(&gameObject());
    const Engine::Transform* target = Target();
    _startScale = bSetStartScale || target == nullptr ? startScale : target->LocalScale();
}

void ButtonAnimation::OnDestroy()
{
    KillCurrent();
}

Engine::Transform* ButtonAnimation::Target() const
{
    Engine::GameObject* go = transformToScale.Get();
    return go ? &go->transform() : nullptr;
}

void ButtonAnimation::KillCurrent()
{
    // The fields are cleared before the kill, so anything Kill triggers already sees an idle
    // state.
    Engine::Tween running = _currentTween;
    _currentTween = {};
    _isTweeningInProgress = false;
    running.Kill();
}

void ButtonAnimation::Track(Engine::Tween tween)
{
    _currentTween = tween;
    _isTweeningInProgress = true;
    // The callback holds a raw this, so OnDestroy has to kill a running tween.
    _currentTween.OnComplete(
        [this]
        {
            _currentTween = {};
            _isTweeningInProgress = false;
        });
}

void ButtonAnimation::OnPointerDown(Engine::UI::PointerEventData& /*eventData*/)
{
    _isDown = true;
    PointerDown();
}

void ButtonAnimation::OnPointerUp(Engine::UI::PointerEventData& /*eventData*/)
{
    if (!_isDown)
        return;
    _isDown = false;
    PointerUp();
}

void ButtonAnimation::OnPointerExit(Engine::UI::PointerEventData& eventData)
{
    Engine::Transform* target = Target();
    if (eventData.dragging || !_isDown || target == nullptr)
        return;
    const Engine::Vector3 scale = target->LocalScale();
    const float dx = scale.x - _startScale.x;
    const float dy = scale.y - _startScale.y;
    // At the start scale the press stays counted, so a later release still plays its overshoot.
    if (dx * dx + dy * dy < 1e-10f)
        return;
    _isDown = false;
    KillCurrent();
    Track(Engine::Tweens::Scale(*target, _startScale, ExitReturnSeconds));
}

void ButtonAnimation::PointerDown()
{
    KillCurrent();
    if (Engine::Transform* target = Target())
        Track(Engine::Tweens::Scale(*target, _startScale * pressScalePerc, pressDurationSec).SetUpdate(true));
}

void ButtonAnimation::PointerUp()
{
    KillCurrent();
    Engine::Transform* target = Target();
    if (!isScaleUp || target == nullptr)
        return;
    Engine::Sequence sequence = Engine::Tweens::Sequence();
    // With the defaults the target grows to 1.03 in 0.18 s, then settles in 0.12 s.
    sequence.Append(Engine::Tweens::Scale(*target, _startScale * releaseScalePerc, 0.6f * releaseDurationSec))
        .Append(Engine::Tweens::Scale(*target, _startScale, 0.4f * releaseDurationSec));
    sequence.SetUpdate(true);
    Track(sequence);
}

} // namespace Corvant
