#pragma once
// One floating score number, taken from the pool "DeltaScoreVisual". Show(Delta, Index) flies it
// out of the object's centre in direction Index modulo DIR_AMOUNT (straight up, then 360/DIR_AMOUNT
// degrees further clockwise per index): a gain reads "+Delta" in GreenColor, grows over Duration
// and then fades over half of it; a loss reads "-" in RedColor and shrinks, moves and fades over
// DmgDuration. The number never returns itself: the pool takes it back (Template gives it a
// lifetime). Deactivation kills its tweens and hides the inner object.
#include <optional>
#include <string>

#include "engine/Assets/Assets.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Render/Color.h"
#include "engine/Render/Rect.h"
#include "game/Configs/AnimationCurve.h"

namespace Engine
{
struct CameraView;
}
namespace Engine::UI
{
class Label;
}

namespace Nemora
{

class DeltaScoreVisual : public Engine::Component
{
public:
    AnimationCurve ScaleCurve = Linear();
    AnimationCurve DmgScaleCurve = Linear();
    Engine::Ref<Engine::UI::Label> Label;
    Engine::Color GreenColor{0.3f, 0.9f, 0.3f, 1.0f};
    Engine::Color RedColor{0.95f, 0.2f, 0.2f, 1.0f};
    float Radius = 140.0f;
    Engine::Ref<Engine::GameObject> TweenTransform;
    float Duration = 0.8f;
    float DmgDuration = 1.5f;
    int DIR_AMOUNT = 8;
    float IncStartOffset = 50.0f;
    float DmgStartOffset = 0.0f;

    static constexpr float ObjectScale = 0.015f;
    static constexpr float GainFontSize = 44.0f;
    static constexpr float LossFontSize = 72.0f;

    void Awake() override;
    void OnDisable() override;

    void Show(float Delta, int Index);
    // The direction of Index: up turned clockwise by Index x 360 / DIR_AMOUNT degrees.
    Engine::Vector3 Direction(int Index) const;
    // "+" and the amount, whole numbers without a fraction.
    static std::string GainText(float Delta);
    // While its number shows: the box its text takes on the screen of View (pixels, origin
    // bottom-left), so that other texts can keep clear of it.
    std::optional<Engine::Rect> ScreenBox(const Engine::CameraView& View);

    // The pooled number: a root (pool object with a lifetime covering the longest animation) with
    // this component, and an inner object "Tween" holding the label.
    static Engine::Prefab Template();
    static constexpr float PooledLifetime = 2.0f;
    static constexpr float LabelWidth = 400.0f;
    static constexpr float LabelHeight = 120.0f;
    // Above the worms and the effects they wear (a sorting layer over theirs): a number flies over
    // the bodies and the shield it leaves, and under the screen's HUD.
    static constexpr int SortingLayer = 2;
    static constexpr int SortingOrder = 100;

private:
    static AnimationCurve Linear();
    void KillTweens();
    // Shows the object with the label set for a new number and stops the running animation.
    Engine::UI::Label* Restart(const std::string& Text, const Engine::Color& Color, float FontSize);
    void ShowGain(float Delta, const Engine::Vector3& Dir);
    void ShowLoss(const Engine::Vector3& Dir);
};

} // namespace Nemora
