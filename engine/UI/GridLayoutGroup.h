#pragma once
// Children in a grid of equal cells (each child is sized to cellSize), `spacing` apart, filled row
// by row from the top-left (startAxis Horizontal) or column by column (Vertical). The number of
// columns (rows for Vertical) is as many as fit the padded rect (Flexible, at least one), or fixed
// by a constraint; the block of cells is aligned by childAlignment.

#include "engine/UI/LayoutGroup.h"

namespace Engine::UI
{

enum class GridAxis : unsigned char
{
    Horizontal,
    Vertical
};

enum class GridConstraint : unsigned char
{
    Flexible,
    FixedColumnCount,
    FixedRowCount
};

class GridLayoutGroup : public LayoutGroup
{
public:
    const Vector2& CellSize() const { return cellSize_; }
    void SetCellSize(const Vector2& s) { cellSize_ = s; }
    const Vector2& Spacing() const { return spacing_; }
    void SetSpacing(const Vector2& s) { spacing_ = s; }
    GridAxis StartAxis() const { return startAxis_; }
    void SetStartAxis(GridAxis a) { startAxis_ = a; }
    GridConstraint Constraint() const { return constraint_; }
    int ConstraintCount() const { return constraintCount_; }
    // count is at least 1.
    void SetConstraint(GridConstraint c, int count = 1);

    // Columns and rows the current children take.
    void GridShape(int& columns, int& rows);

    Vector2 PreferredSize() override;

protected:
    void PlaceChildren() override;

private:
    Vector2 cellSize_{100.0f};
    Vector2 spacing_{0.0f};
    GridAxis startAxis_ = GridAxis::Horizontal;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
};

} // namespace Engine::UI
