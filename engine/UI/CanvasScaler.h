#pragma once
// How a screen-space canvas maps its units to screen pixels. The scale factor multiplies every
// size of the canvas tree; the canvas's own rect is the screen divided by it.
//   ConstantPixelSize     one canvas unit is `scaleFactor` pixels whatever the screen.
//   ScaleWithScreenSize   layouts are authored at `referenceResolution`; the factor follows the
//                         screen by the match mode:
//     MatchWidthOrHeight  blends the width ratio and the height ratio in log space by `match`
//                         (0: width, 1: height), so a half-way blend of a screen twice as wide and
//                         equally high scales by sqrt(2), not by 1.5;
//     Expand              the smaller ratio: the whole reference rect always fits on screen and
//                         the canvas grows in the other direction;
//     Shrink              the larger ratio: the screen is filled and part of the reference rect
//                         may fall outside.
//
// Our defaults: reference 1080 x 1920 and Expand. The game's layouts are authored for a portrait
// phone (9:16, 1080 x 1920 units) and must fit a landscape 1280 x 720 desktop window. Matching the
// width would scale by 1280/1080 and push 1920 units of height into a 607-unit-high canvas: most
// of the layout would fall off screen. Expand takes the smaller ratio, 720/1920 = 0.375, so the
// full reference height fits and the canvas is 3413 x 1920 units wide: centred content keeps its
// authored layout and edge-anchored pieces move out to the window's edges. For every window wider
// than 9:16 Expand is the same as matching the height; unlike a fixed height match it also keeps
// the layout whole when the resizable window is dragged narrower than 9:16 (it then matches the
// width), and it gives a 1080 x 1920 phone exactly the authored layout.

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"

namespace Engine::UI
{

enum class CanvasScaleMode : unsigned char
{
    ConstantPixelSize,
    ScaleWithScreenSize
};

enum class ScreenMatchMode : unsigned char
{
    MatchWidthOrHeight,
    Expand,
    Shrink
};

class CanvasScaler : public Component
{
public:
    static inline const Vector2 DefaultReferenceResolution{1080.0f, 1920.0f};

    CanvasScaleMode ScaleMode() const { return mode_; }
    void SetScaleMode(CanvasScaleMode m) { mode_ = m; }
    const Vector2& ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(const Vector2& r);
    ScreenMatchMode MatchMode() const { return matchMode_; }
    void SetMatchMode(ScreenMatchMode m) { matchMode_ = m; }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = Math::Clamp01(m); }
    // The factor of ConstantPixelSize.
    float ConstantScaleFactor() const { return constant_; }
    void SetConstantScaleFactor(float s);

    // Canvas units to pixels on a screen of this size (positive; 1 for a degenerate screen).
    float ScaleFactorFor(const Vector2& screenSize) const;

private:
    CanvasScaleMode mode_ = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 reference_ = DefaultReferenceResolution;
    ScreenMatchMode matchMode_ = ScreenMatchMode::Expand;
    float match_ = 1.0f;
    float constant_ = 1.0f;
};

} // namespace Engine::UI
