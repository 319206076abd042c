#pragma once
// Children in one line, vertical (top to bottom) or horizontal (left to right), `spacing` apart,
// each at its own size along the line. Across the line each child is aligned by childAlignment
// within the padded rect, or stretched to fill it with stretchCross. VerticalLayoutGroup and
// HorizontalLayoutGroup fix the direction.

#include "engine/UI/LayoutGroup.h"

namespace Engine::UI
{

class LinearLayoutGroup : public LayoutGroup
{
public:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

    bool Vertical() const { return vertical_; }
    float Spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    bool StretchCross() const { return stretchCross_; }
    void SetStretchCross(bool s) { stretchCross_ = s; }

    Vector2 PreferredSize() override;

protected:
    void PlaceChildren() override;

private:
    bool vertical_;
    float spacing_ = 0.0f;
    bool stretchCross_ = false;
};

} // namespace Engine::UI
