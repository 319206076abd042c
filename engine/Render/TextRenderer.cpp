/*
 * Submits the label as one text draw item, or nothing when it is empty or fully transparent.
 */
#include "engine/Render/TextRenderer.h"

namespace Engine
{

void TextRenderer::Submit(DrawList& list)
{
    if (text_.empty() || color_.a <= 0.0f)
        return;
    DrawItem d = MakeItem(DrawKind::Text);
    d.text = text_;
    d.textStyle = style_;
    d.color = color_;
    d.pivot = pivot_;
    list.Add(std::move(d));
}

} // namespace Engine
