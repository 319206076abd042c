#pragma once
// A UI picture: a sprite (or, without one, a plain rectangle of its colour) in its rect, tinted by
// its colour. Simple draws the sprite over the rect (inside it at the sprite's aspect with
// preserveAspect); Sliced keeps the sprite's 9-slice borders at their size and stretches the rest;
// Filled shows a part of it: the fill amount in [0, 1] of the width (from the left or the right),
// of the height (from the bottom or the top), or of a full turn around the centre (starting at the
// bottom, right, top or left, clockwise or not). Takes the pointer over its whole rect when it is a
// raycast target, whatever the fill or alpha (an invisible image is how a panel swallows taps).

#include <memory>

#include "engine/Render/Sprite.h"
#include "engine/UI/Graphic.h"

namespace Engine::UI
{

enum class ImageType : unsigned char
{
    Simple,
    Sliced,
    Filled
};

enum class FillMethod : unsigned char
{
    Horizontal,
    Vertical,
    Radial360
};

// Where a fill starts: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 any of the four.
enum class FillOrigin : unsigned char
{
    Left,
    Right,
    Bottom,
    Top
};

class Image : public Graphic
{
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    ImageType Type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = Math::Clamp01(f); }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool c) { fillClockwise_ = c; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool p) { preserveAspect_ = p; }
    // Rect size = the sprite's size in pixels.
    void SetNativeSize();

    // The part of the rect the picture covers (local coordinates), after preserveAspect.
    Rect DrawRect() const;

protected:
    void Populate(const CanvasDrawContext& context, const Color& color) override;

private:
    void PopulateRadial(const CanvasDrawContext& context, const Color& color, const Rect& r);
    void PopulateSliced(const CanvasDrawContext& context, const Color& color, const Rect& r);
    void AddQuad(const CanvasDrawContext& context, const Color& color, const Rect& r, const Vector4& uv);

    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

} // namespace Engine::UI
