/*
 * Measures and places a single row or column with one piece of code, by indexing vectors with a
 * main axis (along the line) and a cross axis. Both methods read the children's current sizes, so
 * nested groups must have been fitted before either runs.
 */
#include "engine/UI/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/UI/RectTransform.h"

namespace Engine::UI
{

Vector2 LinearLayoutGroup::PreferredSize()
{
    const int main = vertical_ ? 1 : 0;
    const int cross = 1 - main;
    const auto& children = LayoutChildren();
    Vector2 block(0.0f);
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        const Vector2 s = children[i]->Size();
        // Spacing goes between children only: heights 20 and 30 with spacing 5 make 55. With no
        // children, just the padding remains.
        block[main] += s[main] + (i > 0 ? spacing_ : 0.0f);
        block[cross] = std::max(block[cross], s[cross]);
    }
    const RectOffset& p = Padding();
    return block + Vector2(p.left + p.right, p.top + p.bottom);
}

void LinearLayoutGroup::PlaceChildren()
{
    const int main = vertical_ ? 1 : 0;
    const int cross = 1 - main;
    const auto& children = LayoutChildren();
    const RectOffset& p = Padding();
    const Vector2 own = Self().Size();
    const float available = cross == 0 ? own.x - p.left - p.right : own.y - p.top - p.bottom;

    Vector2 block(0.0f);
    for (std::size_t i = 0; i < children.size(); ++i)
        block[main] += children[i]->Size()[main] + (i > 0 ? spacing_ : 0.0f);
    // Claiming the full cross extent makes BlockStart return the padding edge there, leaving cross
    // alignment to each child.
    block[cross] = available;
    const Vector2 start = BlockStart(block);
    const float crossFactor =
        0.5f * static_cast<float>(cross == 0 ? static_cast<int>(ChildAlignment()) % 3
                                             : static_cast<int>(ChildAlignment()) / 3);

    float along = start[main];
    for (RectTransform* child : children)
    {
        Vector2 size = child->Size();
        if (stretchCross_)
            size[cross] = available;
        Vector2 at;
        at[main] = along;
        // An 80-wide child in 200, centred, moves 60; a stretched one moves 0.
        at[cross] = start[cross] + (available - size[cross]) * crossFactor;
        PlaceChild(*child, at.x, at.y, size.x, size.y);
        along += size[main] + spacing_;
    }
}

} // namespace Engine::UI
