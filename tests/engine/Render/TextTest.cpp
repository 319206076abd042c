/*
 * Checks text from measuring to drawing. The FontLibrary tests need no window: they compare
 * widths, line breaks and the approximation used when no font is found. The TextCacheTest cases
 * draw labels into a software target and count how often text is rasterised, then read pixels to
 * see that colour is applied. Widths are compared with each other or with loose bounds, except in
 * the approximation, whose results are exact.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "engine/Render/Camera.h"
#include "engine/Render/FontLibrary.h"
#include "engine/Render/TextRenderer.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/engine/Render/RenderTestUtil.h"

using namespace Engine;

TEST(FontLibrary, MeasuresRealGlyphsWithoutAWindow)
{
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Available()) << "the DejaVu fonts are a build dependency";
    const float one = fonts.MeasureLine("Worm", 20);
    EXPECT_GT(one, 20.0f);
    // Two words and the space between them, hence more than double.
    EXPECT_GT(fonts.MeasureLine("Worm Worm", 20), 2.0f * one);
    // Just under double, as glyph widths need not scale exactly with the size.
    EXPECT_GT(fonts.MeasureLine("Worm", 40), 1.8f * one);
    EXPECT_GT(fonts.MeasureLine("Worm", 20, true), one); // bold is wider
    // Cyrillic and the typographic apostrophe have glyphs of their own, not the missing-glyph box.
    TTF_Font* f = fonts.Font(20, false, false);
    for (Uint32 cp : {0x0416u /* Zhe */, 0x044Fu /* ya */, 0x2019u /* right single quote */, 0x00E9u /* e acute */})
        EXPECT_TRUE(TTF_GlyphIsProvided32(f, cp)) << cp;
    // Five characters at size 20, so this asks for more than 8 pixels each on average.
    EXPECT_GT(fonts.MeasureLine("Жук’s", 20), 40.0f);
}

TEST(FontLibrary, LayoutSplitsLinesAndWrapsAtSpaces)
{
    FontLibrary fonts;
    // The wider of the two lines expected below, so that either fits into word + 1.
    const float word = std::max(fonts.MeasureLine("alpha beta", 16), fonts.MeasureLine("gamma delta", 16));
    // A precondition of the test: if three words fitted into that width, the first line would
    // rightly hold "gamma" too.
    ASSERT_GT(fonts.MeasureLine("alpha beta gamma", 16), word + 1.0f);
    // A wrap width of 0 means no wrapping; only the newline splits.
    EXPECT_EQ(fonts.Layout("one\ntwo", 16, false, false, 0.0f), (std::vector<std::string>{"one", "two"}));
    const auto wrapped = fonts.Layout("alpha beta gamma delta", 16, false, false, word + 1.0f);
    EXPECT_EQ(wrapped, (std::vector<std::string>{"alpha beta", "gamma delta"}));
    // A word wider than the wrap width stands alone instead of being cut.
    EXPECT_EQ(fonts.Layout("a extraordinarily b", 16, false, false, 10.0f),
              (std::vector<std::string>{"a", "extraordinarily", "b"}));
    const Vector2 block = fonts.Measure("alpha beta gamma delta", 16, false, false, word + 1.0f);
    // The height is the number of wrapped lines times the line height, whatever glyphs they hold.
    EXPECT_FLOAT_EQ(block.y, 2.0f * static_cast<float>(fonts.LineHeight(16)));
    EXPECT_LE(block.x, word + 1.0f);
}

TEST(FontLibrary, MissingFontsApproximateAndSaySoOnce)
{
    // Created before the library, so a message logged as early as its constructor is counted.
    LogCapture log;
    FontLibrary fonts("/nonexistent/fonts");
    EXPECT_FALSE(fonts.Available());
    EXPECT_FLOAT_EQ(fonts.MeasureLine("abcd", 10), 24.0f); // 0.6 em per character
    // Three characters of 6 give 18; counting the six UTF-8 bytes would give 36.
    EXPECT_FLOAT_EQ(fonts.MeasureLine("Жук", 10), 18.0f);  // characters, not bytes
    EXPECT_EQ(fonts.LineHeight(10), 12);
    // Another size and weight, which must not repeat the message.
    fonts.MeasureLine("again", 12, true);
    EXPECT_EQ(log.Count("[Render] No DejaVu font in '/nonexistent/fonts': text is measured approximately and not drawn"),
              1u);
}

// A 640 x 360 target seen by a camera 20 units high: 18 pixels per unit, with the world origin at
// pixel (320, 180).
class TextCacheTest : public EngineTest::WorldTest
{
protected:
    TextCacheTest() : target(*world, 640, 360)
    {
        GameObject* cam = world->CreateGameObject("Camera");
        cam->transform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        cam->AddComponent<Camera>()->SetOrthographicSize(10.0f);
    }
    TextRenderer* Label(const std::string& text, Vector2 at)
    {
        GameObject* go = world->CreateGameObject("Label");
        go->transform().SetPosition2D(at);
        auto* t = go->AddComponent<TextRenderer>();
        t->SetText(text);
        t->Style().size = 1.0f;
        return t;
    }
    // A running total, not a count per frame, so a steady frame leaves it unchanged.
    std::uint64_t Rasterised() { return target.Backend().TextCache().Rasterisations(); }
    // The target was built on the world, so it lets go before the base class tears down.
    void TearDown() override
    {
        target.Detach();
        WorldTest::TearDown();
    }
    EngineTest::SoftwareTarget target;
};

TEST_F(TextCacheTest, ASteadyFrameRasterisesNothing)
{
    ASSERT_TRUE(target.Ready());
    std::vector<TextRenderer*> labels;
    // Labels i and i + 20 have the same text. The grid spans -8 to 6 by -4 to 4 units, well inside
    // the view, so no label goes undrawn for being out of sight.
    for (int i = 0; i < 40; ++i)
        labels.push_back(Label("Worm " + std::to_string(i % 20), Vector2(static_cast<float>(i % 8) * 2.0f - 8.0f,
                                                                             static_cast<float>(i / 8) * 2.0f - 4.0f)));
    Tick();
    // 20 distinct texts at one size: 20 rasterisations, not 40.
    EXPECT_EQ(Rasterised(), 20u);
    Tick(5);
    EXPECT_EQ(Rasterised(), 20u);

    // Colour, position and alpha changes are drawing-time tints and placements.
    labels[0]->SetColor(Color(1.0f, 0.2f, 0.2f, 0.5f));
    labels[1]->transform().SetPosition2D(Vector2(3.0f, 3.0f));
    Tick();
    EXPECT_EQ(Rasterised(), 20u);

    // New text, a new style or an outline is new work, once.
    labels[2]->SetText("Renamed");
    // Label 23 still shows the same text in the plain style, so the bold one needs a rasterisation
    // of its own.
    labels[3]->Style().bold = true;
    labels[4]->Style().outline = 2.0f;
    Tick();
    // One each for the new text, the bold style and the outline: 20 + 3.
    EXPECT_EQ(Rasterised(), 23u);
    Tick(3);
    EXPECT_EQ(Rasterised(), 23u);
}

// Pixel (320, 180) falls within the middle one of the five blocks when the text is centred on its
// label. Recolouring the same label must change that pixel in the next frame.
TEST_F(TextCacheTest, TextIsDrawnTintedWhereItsLabelIs)
{
    ASSERT_TRUE(target.Ready());
    TextRenderer* t = Label("█████", Vector2(0.0f, 0.0f)); // full blocks: solid pixels at the centre
    t->Style().size = 2.0f;
    t->SetColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    Tick();
    EXPECT_TRUE(EngineTest::Near(target.Pixel(320, 180), Color32{0, 255, 0, 255}, 8));
    t->SetColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
    Tick();
    EXPECT_TRUE(EngineTest::Near(target.Pixel(320, 180), Color32{0, 0, 255, 255}, 8));
    // Far from the label: the camera's background.
    EXPECT_FALSE(EngineTest::Near(target.Pixel(20, 20), Color32{0, 0, 255, 255}, 40));
}
