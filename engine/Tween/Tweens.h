#pragma once
// Shorthands for the current world's tweens (World::Current()->GetService<TweenManager>()), the way game code
// starts and kills them:
//   Tweens::Move(transform(), target, 0.2f).SetEase(Ease::InOutSine).OnComplete([this] { Hide(); });
//   Tweens::Kill(transform());
// Every call without a current world logs an error and answers an inert handle. See TweenManager
// for the timing contract and Tween for the callbacks. Widget tweens are one-liners over To, with
// the widget as target so they die with it, e.g. a fade:
//   Tweens::To(image, [image] { return image->Alpha(); },
//              [image](float a) { image->SetAlpha(a); }, 0.0f, 0.3f);

#include <functional>
#include <initializer_list>
#include <span>

#include "engine/Core/Math.h"
#include "engine/Tween/Sequence.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenManager.h"

namespace Engine
{

class Object;
class Transform;

class Tweens
{
  public:
    static Tween To(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                    float end, float duration);
    static Tween To(Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    const Vector2& end, float duration);
    static Tween To(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    const Vector3& end, float duration);
    static Tween To(Object* target, std::function<Vector4()> getter, std::function<void(Vector4)> setter,
                    const Vector4& end, float duration);
    static Tween Punch(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);

    static Tween Move(Transform& transform, const Vector3& end, float duration);
    static Tween MoveLocal(Transform& transform, const Vector3& end, float duration);
    static Tween Scale(Transform& transform, const Vector3& end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);
    static Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween RotateZ(Transform& transform, float endDegrees, float duration);
    static Tween Rotate(Transform& transform, const Quaternion& end, float duration);
    static Tween Path(Transform& transform, std::span<const Vector3> points, float duration,
                      int resolution = 10);
    static Tween Path(Transform& transform, std::initializer_list<Vector3> points, float duration,
                      int resolution = 10);

    static Tween DelayedCall(float seconds, std::function<void()> fn);
    static Engine::Sequence Sequence();

    // Kills every tween on the target (a transform's tweens have its scene object as target).
    static void Kill(const Object* target, bool complete = false);
    static void Kill(const Transform& transform, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static bool IsTweening(const Transform& transform);
    static std::size_t ActiveCount();
};

} // namespace Engine
