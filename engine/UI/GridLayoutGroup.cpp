/*
 * Derives the grid's columns and rows from the child count, the constraint and the object's own
 * size, then uses them for both the preferred size and the cell of each child. PreferredSize and
 * PlaceChildren each ask GridShape again, so no shape is stored that could go stale.
 */
#include "engine/UI/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/UI/RectTransform.h"

namespace Engine::UI
{

void GridLayoutGroup::SetConstraint(GridConstraint c, int count)
{
    constraint_ = c;
    // GridShape divides by this count, so it must not reach zero.
    constraintCount_ = std::max(1, count);
}

void GridLayoutGroup::GridShape(int& columns, int& rows)
{
    const int n = static_cast<int>(LayoutChildren().size());
    const RectOffset& p = Padding();
    const Vector2 own = Self().Size();
    // n cells need n * cell + (n - 1) * gap, so one gap is added to the space before dividing: 320
    // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small epsilon stops a
    // quotient just under 3 from being floored to 2.
    auto fitting = [](float space, float cell, float gap) {
        const float step = cell + gap;
        return step > 0.0f ? std::max(1, static_cast<int>(std::floor((space + gap) / step + 1e-4f))) : 1;
    };
    // The count along the axis that fills first, then the other from the number of children.
    int first = 1;
    const bool horizontal = startAxis_ == GridAxis::Horizontal;
    // A constraint on the other axis is turned into a count along the fill axis by rounding up.
    // The constraint is an upper limit: four children filled horizontally with three fixed rows
    // give two columns, hence only two rows.
    if (constraint_ == GridConstraint::FixedColumnCount)
        first = horizontal ? constraintCount_ : std::max(1, (n + constraintCount_ - 1) / constraintCount_);
    else if (constraint_ == GridConstraint::FixedRowCount)
        first = horizontal ? std::max(1, (n + constraintCount_ - 1) / constraintCount_) : constraintCount_;
    else
        first = horizontal ? fitting(own.x - p.left - p.right, cellSize_.x, spacing_.x)
                           : fitting(own.y - p.top - p.bottom, cellSize_.y, spacing_.y);
    const int second = n == 0 ? 0 : (n + first - 1) / first;
    // Unused places are not counted, so two children where five fit make a block of 2 x 1, and
    // that is what gets aligned. No children gives 0 x 0.
    const int firstUsed = std::min(first, n);
    columns = horizontal ? firstUsed : second;
    rows = horizontal ? second : firstUsed;
}

Vector2 GridLayoutGroup::PreferredSize()
{
    int columns = 0;
    int rows = 0;
    GridShape(columns, rows);
    const RectOffset& p = Padding();
    auto span = [](int count, float cell, float gap) {
        return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap : 0.0f;
    };
    return Vector2(span(columns, cellSize_.x, spacing_.x) + p.left + p.right,
                   span(rows, cellSize_.y, spacing_.y) + p.top + p.bottom);
}

void GridLayoutGroup::PlaceChildren()
{
    int columns = 0;
    int rows = 0;
    GridShape(columns, rows);
    const RectOffset& p = Padding();
    const Vector2 block = PreferredSize() - Vector2(p.left + p.right, p.top + p.bottom);
    // Last: the shape and the size above fill the same list.
    const auto& children = LayoutChildren();
    const Vector2 start = BlockStart(block);
    const bool horizontal = startAxis_ == GridAxis::Horizontal;
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        const int k = static_cast<int>(i);
        // In a horizontal grid of three columns, child 4 lands in column 1, row 1.
        const int column = horizontal ? k % std::max(columns, 1) : k / std::max(rows, 1);
        const int row = horizontal ? k / std::max(columns, 1) : k % std::max(rows, 1);
        PlaceChild(*children[i], start.x + static_cast<float>(column) * (cellSize_.x + spacing_.x),
                   start.y + static_cast<float>(row) * (cellSize_.y + spacing_.y), cellSize_.x, cellSize_.y);
    }
}

} // namespace Engine::UI
