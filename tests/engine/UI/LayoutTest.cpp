/*
 * Checks where vertical, horizontal and grid groups place their children, how groups size
 * themselves to their content, and how a scroll view moves and limits its content. The group tests
 * create children of a given size, run the canvas layout and compare the resulting world
 * rectangles. The scroll tests drag the content and read its anchored position, with Tick() where
 * a frame has to pass. World y grows upwards, so lists that fill from the top have falling y
 * values.
 */
#include <gtest/gtest.h>

#include "engine/Input/Input.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/VerticalLayoutGroup.h"
#include "tests/engine/UI/UITestUtil.h"

using namespace Engine;
using namespace Engine::UI;

namespace
{

class LayoutTest : public EngineTest::UITest
{
protected:
    // Gives the children a size but no position, since placing them is the job of the group under
    // test.
    std::vector<RectTransform*> Children(RectTransform& parent, int n, Vector2 size)
    {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i)
        {
            RectTransform& c = RectTransform::Create("c" + std::to_string(i), parent);
            c.SetSizeDelta(size);
            out.push_back(&c);
        }
        return out;
    }
    std::vector<Rect> Rects(const std::vector<RectTransform*>& rts)
    {
        // Settings and sizes changed since the last pass take effect here, so the rectangles must
        // be read after this call.
        canvas->UpdateLayout();
        std::vector<Rect> out;
        for (RectTransform* r : rts)
            out.push_back(r->WorldRect());
        return out;
    }
};

} // namespace

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopWithPaddingSpacingAndAlignment)
{
    // The top of the box is at 500. Minus 30 of padding and 50 of height, the first child starts
    // at y = 420; the next ones are at 420 - 5 - 20 = 395 and 395 - 5 - 50 = 340.
    RectTransform& box = MakeRect("box", Rect{100, 100, 300, 400});
    auto* v = box.gameObject().AddComponent<VerticalLayoutGroup>();
    v->SetPadding(RectOffset{10, 20, 30, 40});
    v->SetSpacing(5);
    auto kids = Children(box, 3, Vector2(100, 50));
    kids[1]->SetSizeDelta(Vector2(60, 20));
    // Top-left: x from the left padding, y down from the top padding.
    EXPECT_EQ(Rects(kids), (std::vector<Rect>{{110, 420, 100, 50}, {110, 395, 60, 20}, {110, 340, 100, 50}}));

    // Across, each child is centred by its own width: 110 + (270 - 100) / 2 = 195 and 110 + (270 -
    // 60) / 2 = 215.
    v->SetChildAlignment(TextAnchor::MiddleCenter);
    // Inner box 270 x 330, block 130 high: starts 100 below the inner top.
    EXPECT_EQ(Rects(kids), (std::vector<Rect>{{195, 320, 100, 50}, {215, 295, 60, 20}, {195, 240, 100, 50}}));

    // Only the width is stretched, to the inner 270; the height of 20 is kept.
    v->SetStretchCross(true);
    v->SetChildAlignment(TextAnchor::UpperLeft);
    EXPECT_EQ(Rects(kids)[1], (Rect{110, 395, 270, 20}));

    // The third child moves up by 25, the hidden child's height of 20 and one spacing of 5, from
    // 340 to 365.
    kids[1]->gameObject().SetActive(false);
    EXPECT_EQ(Rects(kids)[2], (Rect{110, 365, 270, 50})) << "inactive children take no room";
}

TEST_F(LayoutTest, HorizontalGroupRunsLeftToRightAndCanFitItsContent)
{
    RectTransform& row = MakeRect("row", Rect{0, 0, 1000, 100});
    auto* h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    h->SetSpacing(10);
    h->SetPadding(RectOffset{5, 5, 0, 0});
    // Two children and the spacing take 90. With 5 of padding on the right the block ends at 995,
    // so the children start at 905 and 955.
    h->SetChildAlignment(TextAnchor::LowerRight);
    auto kids = Children(row, 2, Vector2(40, 30));
    EXPECT_EQ(Rects(kids), (std::vector<Rect>{{905, 0, 40, 30}, {955, 0, 40, 30}}));
    // Fits the width only: 5 + 40 + 10 + 40 + 5 = 100.
    h->SetContentFit(true, false);
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(row.Size().x, 100.0f);
}

TEST_F(LayoutTest, GridFillsRowsOfEqualCells)
{
    RectTransform& grid = MakeRect("grid", Rect{0, 0, 350, 1000});
    auto* g = grid.gameObject().AddComponent<GridLayoutGroup>();
    g->SetCellSize(Vector2(100, 50));
    g->SetSpacing(Vector2(10, 20));
    // The size of 1 x 1 must not survive, as the grid gives every child the size of a cell.
    auto kids = Children(grid, 5, Vector2(1, 1));
    // 350 wide holds three 100-cells with 10 between.
    const auto r = Rects(kids);
    // Three cells need 320 and a fourth would need 430. One row down is a step of 50 + 20, so the
    // fourth child is at 950 - 70 = 880.
    EXPECT_EQ(r[0], (Rect{0, 950, 100, 50}));
    EXPECT_EQ(r[2], (Rect{220, 950, 100, 50}));
    EXPECT_EQ(r[3], (Rect{0, 880, 100, 50}));
    int columns = 0, rows = 0;
    g->GridShape(columns, rows);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(rows, 2);

    // Five children in two columns make three rows. The block is 210 wide, which leaves (350 -
    // 210) / 2 = 70 on each side.
    g->SetConstraint(GridConstraint::FixedColumnCount, 2);
    g->SetChildAlignment(TextAnchor::UpperCenter);
    g->SetContentFit(false, true);
    const auto fixed = Rects(kids);
    EXPECT_FLOAT_EQ(grid.Size().y, 3 * 50 + 2 * 20.0f) << "content fitting: three rows";
    EXPECT_EQ(fixed[4], (Rect{70, 0, 100, 50})) << "third row, first column, block centred";

    // Cells are now filled column by column: the second child lands under the first, and the third
    // opens a new column in the top row.
    g->SetStartAxis(GridAxis::Vertical);
    g->SetConstraint(GridConstraint::FixedRowCount, 2);
    const auto columnsFirst = Rects(kids);
    EXPECT_EQ(columnsFirst[1].x, columnsFirst[0].x);
    EXPECT_EQ(columnsFirst[2].y, columnsFirst[0].y);
}

TEST_F(LayoutTest, FittedGroupsInsideGroupsAreMeasuredBeforeTheyArePlaced)
{
    RectTransform& outer = MakeRect("outer", Rect{0, 0, 500, 500});
    outer.gameObject().AddComponent<VerticalLayoutGroup>()->SetSpacing(0);
    RectTransform& inner = RectTransform::Create("inner", outer);
    auto* innerGroup = inner.gameObject().AddComponent<VerticalLayoutGroup>();
    // The inner group's height is known only after its own children are measured: 4 * 25 = 100. If
    // the outer group placed its children before that, after would be put below a height that is
    // out of date.
    innerGroup->SetContentFit(false, true);
    Children(inner, 4, Vector2(10, 25));
    RectTransform& after = RectTransform::Create("after", outer);
    after.SetSizeDelta(Vector2(10, 10));
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(inner.Size().y, 100.0f);
    EXPECT_FLOAT_EQ(after.WorldRect().y, 500 - 100 - 10.0f);
}

TEST_F(LayoutTest, ScrollRectDragsItsContentAndClampsIt)
{
    auto& view = MakeImage("view", Rect{100, 100, 200, 300});
    view.gameObject().AddComponent<RectMask2D>();
    auto* scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    // Without inertia the content stays where the drag leaves it, so exact positions can be
    // compared.
    scroll->SetInertia(false);
    RectTransform& content = RectTransform::Create("content", RectOf(view));
    // Anchors and pivot at the top edge make the anchored y the distance scrolled: 0 at the top of
    // the list, growing as the content moves up.
    content.SetAnchors(Vector2(0, 1), Vector2(1, 1));
    content.SetPivot(Vector2(0.5f, 1.0f));
    content.SetSizeDelta(Vector2(0, 0));
    auto* list = content.gameObject().AddComponent<VerticalLayoutGroup>();
    list->SetContentFit(false, true);
    list->SetStretchCross(true);
    for (int i = 0; i < 10; ++i)
        RectTransform::Create("row" + std::to_string(i), content).SetSizeDelta(Vector2(0, 100));
    scroll->SetContent(&content);
    Tick();
    EXPECT_FLOAT_EQ(content.Size().y, 1000.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f) << "starts at the top";

    Events().InjectPointerDown({200, 200});
    Events().InjectPointerMove({200, 500}); // drag up by 300
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 300.0f);
    // Content of 1000 in a view of 300 leaves 700 to scroll, and this drag asks for far more.
    Events().InjectPointerMove({200, 2000});
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 700.0f) << "clamped at the bottom of the list";
    Events().InjectPointerUp({200, 2000});
    Tick();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);

    // Half of the 700 that can be scrolled is 350.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 350.0f);

    // Fewer rows than fit: the list rests at the top.
    for (int i = 2; i < 10; ++i)
        content.transform().GetChild(static_cast<std::size_t>(i))->gameObject().SetActive(false);
    Tick();
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0.0f);
}

TEST_F(LayoutTest, ScrollRectGlidesAfterReleaseWithInertia)
{
    auto& view = MakeImage("view", Rect{0, 0, 200, 200});
    auto* scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    RectTransform& content = RectTransform::Create("content", RectOf(view));
    content.SetAnchors(Vector2(0, 1), Vector2(1, 1));
    content.SetPivot(Vector2(0.5f, 1.0f));
    // Leaves 4800 of travel in a view of 200, so the glide has room to slow down by itself before
    // it meets the end.
    content.SetSizeDelta(Vector2(0, 5000));
    scroll->SetContent(&content);
    Tick();
    // Through the frame's input, so the velocity is measured frame by frame.
    world->GetService<Engine::InputState>().PointerDown({100, 50});
    Tick();
    // One move of 20 pixels per frame gives a steady upward velocity by the time of the release.
    for (int k = 1; k <= 4; ++k)
    {
        world->GetService<Engine::InputState>().PointerMove({100, 50.0f + 20.0f * static_cast<float>(k)});
        Tick();
    }
    // The release is at the position of the last move, 50 + 4 * 20 = 130, so it adds no movement
    // of its own.
    world->GetService<Engine::InputState>().PointerUp({100, 130});
    Tick();
    const float released = content.AnchoredPosition().y;
    EXPECT_GT(scroll->Velocity().y, 0.0f);
    Tick(10);
    EXPECT_GT(content.AnchoredPosition().y, released) << "keeps moving after the release";
    const float speed = scroll->Velocity().y;
    Tick(10);
    EXPECT_LT(scroll->Velocity().y, speed) << "and slows down";
}
