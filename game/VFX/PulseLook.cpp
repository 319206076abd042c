/*
 * Animates its own object by applying factors to a remembered rest pose. OnEnable records that
 * pose once and restarts the clock, Update advances the clock, and both call Apply, which writes
 * scale, rotation and colour from ScaleAt and AlphaAt.
 */
#include "game/VFX/PulseLook.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Render/ShapeRenderer.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Tween/Ease.h"

namespace Nemora
{

namespace
{
float Breath(float Age, float Period, float Phase)
{
    if (Period <= 0.0f)
        return 0.0f;
    // 0 .. 1 .. 0 over one period.
    return 0.5f - 0.5f * std::cos(2.0f * Engine::Math::Pi * (Age / Period + Phase));
}
} // namespace

float PulseLook::ScaleAt(float Age) const
{
    const float pop =
        PopSeconds > 0.0f && Age < PopSeconds
            ? Engine::Easing::Evaluate(Engine::Ease::OutBack, Engine::Math::Clamp01(Age / PopSeconds))
            : 1.0f;
    // The breath is stretched from 0..1 to -1..1, so a ScaleAmplitude of 0.1 swings between 0.9
    // and 1.1 of the rest scale.
    return pop * (1.0f + ScaleAmplitude * (2.0f * Breath(Age, Period, Phase) - 1.0f));
}

float PulseLook::AlphaAt(float Age) const
{
    return AlphaMin + (AlphaMax - AlphaMin) * Breath(Age, Period, Phase);
}

void PulseLook::OnEnable()
{
    // Taken only once: a later activation finds the object as the last Apply left it, and resting
    // on that would make the changes pile up.
    if (!bRestTaken_)
    {
        restScale_ = transform().LocalScale();
        restRotation_ = transform().LocalRotation();
        if (const auto* sprite = GetComponent<Engine::SpriteRenderer>())
            restColor_ = sprite->GetColor();
        else if (const auto* shape = GetComponent<Engine::ShapeRenderer>())
            restColor_ = shape->GetColor();
        bRestTaken_ = true;
    }
    age_ = 0.0f;
    Apply();
}

void PulseLook::Update()
{
    age_ += Engine::Time::DeltaTime();
    Apply();
}

void PulseLook::Apply()
{
    Engine::Transform& t = transform();
    t.SetLocalScale(restScale_ * ScaleAt(age_));
    if (SpinDegreesPerSecond != 0.0f)
        t.SetLocalRotation(restRotation_ *
                           Engine::Math::EulerZ(std::fmod(SpinDegreesPerSecond * age_, 360.0f)));
    // With both factors at 1 the colour is never written, so one set by other code stays.
    if (AlphaMin == 1.0f && AlphaMax == 1.0f)
        return;
    const Engine::Color c = Engine::Colors::WithAlpha(restColor_, restColor_.a * AlphaAt(age_));
    if (auto* sprite = GetComponent<Engine::SpriteRenderer>())
        sprite->SetColor(c);
    else if (auto* shape = GetComponent<Engine::ShapeRenderer>())
        shape->SetColor(c);
}

} // namespace Nemora
