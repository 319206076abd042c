/*
 * Checks the markup parser on its own, then the labels that lay out and draw its runs. Parser
 * cases compare whole run lists with expected ones built by Plain and Colored. Label cases change
 * the text, box or options and ask for Layout again, so a change has to show without a tick in
 * between.
 */
#include <gtest/gtest.h>

#include "engine/UI/Label.h"
#include "engine/UI/RichText.h"
#include "tests/engine/UI/UITestUtil.h"

using namespace Engine;
using namespace Engine::UI;

namespace
{

// The defaults are also the base style handed to the parser, so an expected run states just what
// its tags change.
TextRun Plain(std::string text, bool bold = false, float size = 32.0f)
{
    TextRun r;
    r.text = std::move(text);
    r.bold = bold;
    r.size = size;
    return r;
}

// Sets customColor together with the colour, as the parser is expected to do for a run whose
// colour comes from a tag.
TextRun Colored(std::string text, Color c, bool bold = false)
{
    TextRun r = Plain(std::move(text), bold);
    r.color = c;
    r.customColor = true;
    return r;
}

class LabelTest : public EngineTest::UITest
{
protected:
    // The font size of 20 set here is what the drawing test reads back from the bold run.
    Label& MakeLabel(const std::string& text, Rect r)
    {
        Label* l = MakeRect("label", r).gameObject().AddComponent<Label>();
        l->SetText(text);
        l->SetFontSize(20);
        return *l;
    }
};

} // namespace

TEST(RichText, ParsesTheTagSubsetIntoRuns)
{
    struct Case
    {
        const char* text;
        std::vector<TextRun> runs;
    };
    const Color red = Colors::FromBytes(255, 0, 0);
    // An open tag holds to the end of the text, nested tags combine, and an empty text or empty
    // tag pair yields no run. In the eight-digit colour the last two digits are alpha: hex 80 is
    // 128. Tags with a bad value, and a closing tag with nothing to close, stay in the text.
    const Case cases[] = {
        {"plain", {Plain("plain")}},
        {"", {}},
        {"a<b>b</b>c", {Plain("a"), Plain("b", true), Plain("c")}},
        {"<color=#ff0000>red</color> x", {Colored("red", red), Plain(" x")}},
        {"<color=red>r</color>", {Colored("r", red)}},
        {"<color=\"#00ff0080\">g", {Colored("g", Colors::FromBytes(0, 255, 0, 128))}},
        {"<size=20>big</size>!", {Plain("big", false, 20.0f), Plain("!")}},
        {"<b><color=blue>x</color>y</b>", {Colored("x", Colors::FromBytes(0, 0, 255), true), Plain("y", true)}},
        {"<b>left open", {Plain("left open", true)}},
        {"<b></b>ab", {Plain("ab")}},
        // Not markup: kept as typed.
        {"a < b", {Plain("a < b")}},
        {"<3", {Plain("<3")}},
        {"<unknown>x", {Plain("<unknown>x")}},
        {"<color=nope>x", {Plain("<color=nope>x")}},
        {"<color=#12345>x", {Plain("<color=#12345>x")}},
        {"</b>x", {Plain("</b>x")}},
        {"<size=-2>x", {Plain("<size=-2>x")}},
        {"<<b>x", {Plain("<"), Plain("x", true)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichText::Parse(c.text, Plain("")), c.runs) << c.text;
    // The unclosed i tag is dropped as well, while the space before it stays, hence the trailing
    // blank.
    EXPECT_EQ(RichText::Strip("<b>Hi</b> <color=red>there</color> <i>"), "Hi there ");
}

TEST_F(LabelTest, AlignsItsBlockAtTheAnchorPoint)
{
    const Rect box{100, 100, 600, 200};
    Label& l = MakeLabel("Score", box);
    // Without wrapping the text stays on one line, which the single-piece assertion below relies
    // on.
    l.SetWrap(false);
    struct Case
    {
        TextAnchor anchor;
        float fx, fy; // where the block sits: 0 left/bottom, 0.5 centre, 1 right/top
    };
    // The factors share out the free space around the block. A text 100 wide in the 600 wide box
    // leaves 500, so a factor of 0.5 starts it 250 from the left. Y grows upward, so an upper
    // anchor has fy = 1.
    for (Case c : {Case{TextAnchor::UpperLeft, 0, 1}, Case{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                   Case{TextAnchor::LowerRight, 1, 0}, Case{TextAnchor::UpperCenter, 0.5f, 1}})
    {
        l.SetAlignment(c.anchor);
        const Label::TextLayout& layout = l.Layout();
        ASSERT_EQ(layout.pieces.size(), 1u);
        const Label::Piece& p = layout.pieces[0];
        // Piece positions are in the label's own rect space, so they are compared with GetRect and
        // not with the box's place on the canvas.
        const Rect local = RectOf(l).GetRect();
        EXPECT_GT(p.width, 0.0f);
        EXPECT_NEAR(p.position.x, local.x + (local.width - p.width) * c.fx, 1e-3f);
        EXPECT_NEAR(p.position.y, local.y + (local.height - layout.size.y) * c.fy, 1e-3f);
    }
}

TEST_F(LabelTest, WrapsAtTheRectWidthAndKeepsRunsSideBySide)
{
    Label& l = MakeLabel("alpha beta gamma delta epsilon zeta eta theta", Rect{0, 0, 150, 400});
    const Label::TextLayout& wrapped = l.Layout();
    EXPECT_GE(wrapped.lines, 3);
    EXPECT_EQ(wrapped.pieces.size(), static_cast<std::size_t>(wrapped.lines)) << "one run: a piece per line";
    EXPECT_LE(wrapped.size.x, 150.0f) << "every line fits, trailing spaces aside";
    for (const Label::Piece& p : wrapped.pieces)
        EXPECT_EQ(p.position.x, RectOf(l).GetRect().x) << p.text;

    l.SetWrap(false);
    EXPECT_EQ(l.Layout().lines, 1);
    EXPECT_GT(l.Layout().size.x, 150.0f);

    // Three pieces are expected: two runs sharing the first line and one after the line break.
    l.SetText("<color=red>Red</color>Plain\nnext");
    const Label::TextLayout& rich = l.Layout();
    ASSERT_EQ(rich.pieces.size(), 3u);
    // Runs on a line abut: the second starts where the first one's width ends.
    EXPECT_NEAR(rich.pieces[1].position.x, rich.pieces[0].position.x + rich.pieces[0].width, 1e-3f);
    EXPECT_EQ(rich.pieces[1].position.y, rich.pieces[0].position.y);
    // The next line lies lower, which is a smaller y.
    EXPECT_LT(rich.pieces[2].position.y, rich.pieces[0].position.y);
    EXPECT_EQ(l.PlainText(), "RedPlain\nnext");
}

TEST_F(LabelTest, AutoSizePicksTheLargestSizeThatFits)
{
    Label& l = MakeLabel("A headline far too long for its box", Rect{0, 0, 200, 40});
    // With no wrapping the headline has to fit on a single line, so a wider box can allow a larger
    // size.
    l.SetWrap(false);
    l.SetAutoSize(true, 8, 60);
    const Label::TextLayout& fitted = l.Layout();
    EXPECT_LT(fitted.fontSize, 60.0f);
    EXPECT_GE(fitted.fontSize, 8.0f);
    EXPECT_LE(fitted.size.x, 200.0f + 0.01f);
    EXPECT_LE(fitted.size.y, 40.0f + 0.01f);
    // Copied out before the resize, so that the old size is there to compare with.
    const float chosen = fitted.fontSize;
    RectOf(l).SetSizeDelta(Vector2(400, 40));
    EXPECT_GT(l.Layout().fontSize, chosen) << "a wider box takes a larger size";
    l.SetText("Hi");
    RectOf(l).SetSizeDelta(Vector2(4000, 400));
    // Both dimensions leave ample room for two letters, so the upper limit of 60 decides.
    EXPECT_EQ(l.Layout().fontSize, 60.0f);
}

// A text too wide for an unwrapped label that ellipsises shows its longest start that fits, with
// "…"; a text that fits, or a label that does not ellipsise, shows whole.
TEST_F(LabelTest, EllipsisCutsATooWideTextToItsLongestStartThatFits)
{
    // One character but three bytes in UTF-8, so the suffix is cut off by this string's size and
    // not by one.
    const std::string ellipsis = "\xE2\x80\xA6";
    Label& l = MakeLabel("Penguin_Pancake_The_Longest", Rect{0, 0, 120, 40});
    l.SetWrap(false);
    EXPECT_GT(l.Layout().size.x, 120.0f) << "without the ellipsis it spills";
    l.SetEllipsis(true);
    const Label::TextLayout& cut = l.Layout();
    EXPECT_LE(cut.size.x, 120.0f + 0.01f);
    const std::string shown = l.ShownText();
    // Must hold before the subtraction below: on a shorter string the unsigned difference would
    // wrap and substr would throw.
    ASSERT_GE(shown.size(), ellipsis.size());
    EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
    const std::string start = shown.substr(0, shown.size() - ellipsis.size());
    // Searching backwards from position 0 can match just at the start, so a result of 0 means that
    // start is a prefix.
    EXPECT_EQ(std::string("Penguin_Pancake_The_Longest").rfind(start, 0), 0u) << shown;
    EXPECT_EQ(l.Text(), "Penguin_Pancake_The_Longest") << "the text itself is kept";
    // One character more would not fit.
    Label& probe = MakeLabel(std::string("Penguin_Pancake_The_Longest").substr(0, start.size() + 1) + ellipsis,
                             Rect{0, 0, 120, 40});
    // The probe has no ellipsis mode, so its layout measures the full string: the kept start, one
    // more character and the ellipsis.
    probe.SetWrap(false);
    EXPECT_GT(probe.Layout().size.x, 120.0f);

    DrawList list;
    canvas->Submit(list);
    bool drawnCut = false;
    // The probe label is on the same canvas, so the cut text is looked for among all items instead
    // of at a fixed index.
    for (const DrawItem& d : list.Items())
        drawnCut = drawnCut || d.text == shown;
    EXPECT_TRUE(drawnCut) << "the cut text is what is drawn";

    // Cyrillic is cut between characters, never inside one; a text that fits is left whole.
    l.SetText("\xD0\x9F\xD0\xB8\xD0\xBD\xD0\xB3\xD0\xB2\xD0\xB8\xD0\xBD\xD0\xB8\xD0\xBD\xD0\xB3\xD0\xB2"
              "\xD0\xB8\xD0\xBD\xD0\xB8\xD0\xBD\xD0\xB3\xD0\xB2\xD0\xB8\xD0\xBD");
    const std::string cyr = l.ShownText();
    EXPECT_LE(l.Layout().size.x, 120.0f + 0.01f);
    // An odd remainder would mean that a letter was split in half.
    EXPECT_EQ((cyr.size() - ellipsis.size()) % 2, 0u) << "two bytes a letter";
    l.SetText("Short");
    EXPECT_EQ(l.ShownText(), "Short");
    RectOf(l).SetSizeDelta(Vector2(10, 40));
    // The ellipsis is kept even when it stands alone; the label does not fall back to an empty
    // text.
    EXPECT_EQ(l.ShownText(), ellipsis) << "no room for a single letter";
}

TEST_F(LabelTest, DrawsEachRunWithItsColourUnderTheLabelsAlpha)
{
    // The box is wide enough for one line, so the three runs give three draw items: the red word,
    // the plain middle and the bold word.
    Label& l = MakeLabel("<color=#ff0000>Red</color> and <b>bold</b>", Rect{100, 100, 1000, 100});
    l.SetColor(Color(0.0f, 0.0f, 1.0f, 0.5f));
    l.SetOutline(2.0f);
    DrawList list;
    canvas->Submit(list);
    ASSERT_EQ(list.Size(), 3u);
    const auto& items = list.Items();
    for (const DrawItem& d : items)
    {
        EXPECT_EQ(d.kind, DrawKind::Text);
        EXPECT_EQ(d.space, DrawSpace::Screen);
        EXPECT_FLOAT_EQ(d.textStyle.outline, 2.0f);
    }
    EXPECT_EQ(items[0].text, "Red");
    // The tag replaces the label's blue but not its transparency: the tag's alpha of 1 times the
    // label's 0.5 gives 0.5. The run without a tag takes the label's colour whole.
    EXPECT_EQ(items[0].color, Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(items[1].color, Color(0.0f, 0.0f, 1.0f, 0.5f));
    EXPECT_TRUE(items[2].textStyle.bold);
    EXPECT_FLOAT_EQ(items[2].textStyle.size, 20.0f);
    // Text placed from the rect's top-left.
    const Vector4 origin = items[0].model * Vector4(0, 0, 0, 1);
    EXPECT_NEAR(origin.x, 100.0f, 1e-3f);
    // The box spans y 100 to 200, so the text's origin plus the block height must reach the top
    // edge at 200.
    EXPECT_NEAR(origin.y + l.Layout().size.y, 200.0f, 1e-3f);
}
