/*
 * Plays one score change as text flying out of a point in the world, and builds the object that
 * carries it. Show picks the gain or the loss path; both go through Restart, which resets the
 * label and stops old tweens, and then start their own. Scale and movement run on the inner
 * "Tween" transform while the fade runs on the label, so stopping an animation means killing
 * tweens on both. Instances are reused, so each run sets text, colour, scale and position afresh.
 */
#include "game/UI/Playground/DeltaScoreVisual.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Render/CameraView.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UITweens.h"
#include "framework/ObjectPool/PoolObject.h"
#include "game/VFX/ArenaLook.h"

namespace Nemora
{

static_assert(DeltaScoreVisual::SortingLayer > ArenaLook::OverWormsLayer, "numbers fly over the worms' effects");

std::optional<Engine::Rect> DeltaScoreVisual::ScreenBox(const Engine::CameraView& View)
{
    // A label faded below 5% opacity counts as gone, so it no longer keeps other texts away.
    Engine::UI::Label* label = Label.Get();
    if (label == nullptr || !label->IsActiveAndEnabled() || label->GetColor().a < 0.05f ||
        label->PlainText().empty())
        return std::nullopt;
    Engine::Vector3 corners[4];
    label->GetRectTransform().GetWorldCorners(corners);
    // Corners 0 and 2 are opposite, so their mean is the rectangle's centre. The box is then built
    // from the laid-out text size, not from the 400 x 120 rectangle, which is far wider than a
    // short number.
    const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const Engine::Vector3 scale = glm::abs(label->transform().LossyScale());
    const Engine::Vector2 size = label->Layout().size;
    const Engine::Vector3 half(size.x * scale.x * 0.5f, size.y * scale.y * 0.5f, 0.0f);
    if (half.x <= 0.0f || half.y <= 0.0f)
        return std::nullopt;
    const Engine::Vector3 a = View.WorldToScreen(centre - half), b = View.WorldToScreen(centre + half);
    // A corner at or behind the camera has no usable screen position, so there is no box.
    if (a.z <= 0.0f || b.z <= 0.0f)
        return std::nullopt;
    // The smaller coordinate becomes the origin, so width and height stay positive even if the
    // view swaps the two corners.
    return Engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

AnimationCurve DeltaScoreVisual::Linear() { return AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}); }

void DeltaScoreVisual::Awake()
{
    // References that are already set are kept; only empty ones are looked up.
    if (!TweenTransform)
        if (Engine::Transform* t = transform().Find("Tween"))
            TweenTransform = &t->gameObject();
    if (!Label)
        Label = GetComponentInChildren<Engine::UI::Label>(true);
}

void DeltaScoreVisual::KillTweens()
{
    if (Engine::GameObject* inner = TweenTransform.Get())
        Engine::Tweens::Kill(inner->transform());
    if (Engine::UI::Label* label = Label.Get())
        Engine::Tweens::Kill(label);
}

void DeltaScoreVisual::OnDisable()
{
    KillTweens();
    // Scale zero keeps the old number from flashing up when the pool activates this object again
    // before Show has run.
    if (Engine::GameObject* inner = TweenTransform.Get())
        inner->transform().SetLocalScale(Engine::Vector3(0.0f));
}

Engine::Vector3 DeltaScoreVisual::Direction(int Index) const
{
    const int amount = DIR_AMOUNT > 0 ? DIR_AMOUNT : 1;
    // The second modulo brings negative indices into range: with 8 directions, -1 gives (-1 + 8) %
    // 8 = 7, and 9 gives 1.
    const int i = ((Index % amount) + amount) % amount;
    // The minus sign turns clockwise: index 2 of 8 is -90 degrees, which takes up to the right.
    const float degrees = -(360.0f / static_cast<float>(amount)) * static_cast<float>(i);
    return Engine::Math::EulerZ(degrees) * Engine::Vector3(0.0f, 1.0f, 0.0f);
}

std::string DeltaScoreVisual::GainText(float Delta)
{
    // Whole amounts in plain digits: the shortest form of a float would write 1e+07.
    if (std::isfinite(Delta) && std::fabs(Delta) < 1e15f && std::floor(Delta) == Delta)
        return fmt::format("+{}", static_cast<long long>(Delta));
    // Fractions, huge amounts and non-finite values end here, so 2.5 reads "+2.5". The checks
    // above also keep the cast to long long within its range.
    return fmt::format("+{}", Delta);
}

void DeltaScoreVisual::Show(float Delta, int Index)
{
    if (Engine::GameObject* inner = TweenTransform.Get())
    {
        Engine::Tweens::Kill(inner->transform());
        inner->transform().SetLocalScale(Engine::Vector3(1.0f));
    }
    transform().SetLocalScale(Engine::Vector3(ObjectScale));
    const Engine::Vector3 dir = Direction(Index);
    // Zero takes the loss path too.
    if (Delta > 0.0f)
        ShowGain(Delta, dir);
    else
        ShowLoss(dir);
}

Engine::UI::Label* DeltaScoreVisual::Restart(const std::string& Text, const Engine::Color& Color,
                                             float FontSize)
{
    gameObject().SetActive(true);
    Engine::UI::Label* label = Label.Get();
    if (label != nullptr)
    {
        label->SetText(Text);
        // Also restores the opacity that an earlier fade took away.
        label->SetColor(Color);
        label->SetFontSize(FontSize);
    }
    // A fade left from the previous number would go on hiding the new one, so it must end before
    // the callers start their tweens.
    KillTweens();
    return label;
}

void DeltaScoreVisual::ShowGain(float Delta, const Engine::Vector3& Dir)
{
    Engine::UI::Label* label = Restart(GainText(Delta), GreenColor, GainFontSize);
    Engine::GameObject* inner = TweenTransform.Get();
    if (inner == nullptr)
        return;
    Engine::Transform& t = inner->transform();
    t.SetLocalScale(Engine::Vector3(0.0f));
    t.SetLocalPosition(Engine::Vector3(0.0f, IncStartOffset, 0.0f));
    // The completion callback runs later, when the label may be destroyed, so it holds a checked
    // reference, not the raw pointer.
    const Engine::Ref<Engine::UI::Label> labelRef(label);
    // With the default Duration of 0.8 the fade takes 0.4, so a gain ends after 1.2 seconds,
    // within PooledLifetime. Longer durations need a longer lifetime.
    const float fade = Duration * 0.5f;
    Engine::Tweens::Scale(t, Engine::Vector3(1.0f), Duration)
        .SetEase([curve = DmgScaleCurve](float k) { return curve.Evaluate(k); })
        .OnComplete([labelRef, fade] {
            if (Engine::UI::Label* l = labelRef.Get())
                Engine::UI::UITweens::Fade(*l, 0.0f, fade);
        });
    Engine::Tweens::MoveLocal(t, Dir * Radius, Duration);
}

void DeltaScoreVisual::ShowLoss(const Engine::Vector3& Dir)
{
    Engine::UI::Label* label = Restart("-", RedColor, LossFontSize);
    Engine::GameObject* inner = TweenTransform.Get();
    if (inner == nullptr)
        return;
    Engine::Transform& t = inner->transform();
    t.SetLocalScale(Engine::Vector3(0.0f));
    t.SetLocalScale(Engine::Vector3(1.0f));
    t.SetLocalPosition(Engine::Vector3(0.0f, DmgStartOffset, 0.0f));
    // Unlike a gain, the three loss tweens start together and all last DmgDuration, 1.5 seconds by
    // default.
    Engine::Tweens::Scale(t, Engine::Vector3(0.0f), DmgDuration)
        .SetEase([curve = ScaleCurve](float k) { return curve.Evaluate(k); });
    Engine::Tweens::MoveLocal(t, Dir * Radius, DmgDuration);
    if (label != nullptr)
        Engine::UI::UITweens::Fade(*label, 0.0f, DmgDuration).SetEase(Engine::Ease::InCubic);
}

Engine::Prefab DeltaScoreVisual::Template()
{
    return Engine::Prefab{"Assets/Nemora/Prefabs/UI/DeltaScoreVisual.prefab", "DeltaScoreVisual",
                          [](Engine::GameObject& root) {
                              root.AddComponent<Corvant::PoolObject>()->SetLifetime(PooledLifetime);
                              // A world-space canvas: label units times the object's scale are
                              // world units, so the radius of 140 carries a number about two
                              // world units out of the worm.
                              auto* canvas = root.AddComponent<Engine::UI::Canvas>(Engine::UI::CanvasRenderMode::WorldSpace);
                              canvas->SetSortingLayer(SortingLayer);
                              canvas->SetSortingOrder(SortingOrder);
                              // A canvas of zero size keeps the label's starting point on the
                              // object itself.
                              canvas->GetRectTransform().SetSizeDelta(Engine::Vector2(0.0f));
                              Engine::UI::RectTransform& inner =
                                  Engine::UI::RectTransform::Create("Tween", canvas->GetRectTransform());
                              inner.SetSizeDelta(Engine::Vector2(LabelWidth, LabelHeight));
                              auto* label = inner.gameObject().AddComponent<Engine::UI::Label>();
                              label->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
                              label->SetWrap(false);
                              label->SetBold(true);
                              label->SetOutline(2.0f, Engine::Color(0.0f, 0.0f, 0.0f, 0.8f));
                              label->SetRaycastTarget(false);
                              inner.SetLocalScale(Engine::Vector3(0.0f));
                              // Added last, when the "Tween" child and its label exist, because
                              // Awake finds both by searching.
                              root.AddComponent<DeltaScoreVisual>();
                          }};
}

} // namespace Nemora
