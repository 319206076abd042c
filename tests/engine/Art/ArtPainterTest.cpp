/*
 * Renders small recipes on the CPU and checks single pixels of the result, so no window or
 * reference image is needed. Each test builds a recipe from the helpers, passes it to
 * ArtPainter::Render and reads alpha or colour where the geometry makes the answer certain.
 * Between them they cover shape coverage, paints, compositing, icons and repeatability. The last
 * test feeds values out of range through Sanitize and then through Render itself. Where a pixel
 * falls on a soft edge, a range is checked instead of an exact value.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Art/ArtPainter.h"
#include "engine/Core/Log.h"

using namespace Engine;

namespace
{

// On the default 64 px square a length given as a fraction converts by multiplying with 64, which
// is how the pixel positions in the tests are found. The recipe starts without layers.
ArtRecipe Canvas(int w = 64, int h = 64)
{
    ArtRecipe r;
    r.name = "Test";
    r.width = w;
    r.height = h;
    return r;
}

// Fields not set here keep the layer's defaults. The tests rely on that, above all on a default
// centre in the middle of the canvas.
ArtLayer Solid(ArtShape shape, Color c = Colors::White)
{
    ArtLayer l;
    l.shape = shape;
    l.paint.color = c;
    return l;
}

int Alpha(const Image& img, int x, int y)
{
    return img.GetPixel(x, y).a;
}

TEST(ArtPainterTest, CircleIsFilledInsideClearOutsideAndSoftAtTheEdge)
{
    ArtRecipe r = Canvas();
    ArtLayer c = Solid(ArtShape::Circle);
    c.radius = 16.5f / 64.0f; // the edge passes through the centre of pixel (48, 32)
    r.layers.push_back(c);
    const Image img = ArtPainter::Render(r);
    ASSERT_EQ(img.Width(), 64);
    EXPECT_EQ(img.GetPixel(32, 32), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(Alpha(img, 0, 0), 0);
    EXPECT_EQ(Alpha(img, 63, 63), 0);
    // An edge through the pixel's centre covers about half of it, so alpha should be near 128; the
    // wide range leaves the exact smoothing open.
    EXPECT_GT(Alpha(img, 48, 32), 64);
    EXPECT_LT(Alpha(img, 48, 32), 192);
    for (int x = 33; x < 63; ++x) // never more covered further out
        EXPECT_LE(Alpha(img, x + 1, 32), Alpha(img, x, 32)) << x;
}

TEST(ArtPainterTest, RingIsHollowAndRoundedRectCornersAreCut)
{
    ArtRecipe r = Canvas();
    ArtLayer ring = Solid(ArtShape::Ring);
    ring.radius = 0.3f;
    ring.thickness = 0.1f;
    r.layers.push_back(ring);
    const Image ringImg = ArtPainter::Render(r);
    EXPECT_EQ(Alpha(ringImg, 32, 32), 0);
    EXPECT_EQ(Alpha(ringImg, 32 + 19, 32), 255); // 0.3 * 64 = 19.2 px out: inside the band
    // This pixel is about 25.5 px out, 6.3 px past the radius, while the whole band is only 6.4 px
    // thick, so it must be clear.
    EXPECT_EQ(Alpha(ringImg, 32 + 25, 32), 0);

    ArtRecipe box = Canvas();
    ArtLayer rect = Solid(ArtShape::RoundedRect);
    rect.size = Vector2(1.0f, 1.0f);
    // The box fills the canvas and its corners have a radius of 16 px. The corner pixel is about
    // 21.9 px from the arc's centre at (16, 16), so it is cut away, while the middles of the edges
    // stay full.
    rect.cornerRadius = 0.25f;
    box.layers.push_back(rect);
    const Image rounded = ArtPainter::Render(box);
    EXPECT_EQ(Alpha(rounded, 0, 0), 0);
    EXPECT_EQ(Alpha(rounded, 32, 0), 255);
    EXPECT_EQ(Alpha(rounded, 0, 32), 255);
    // The same recipe with square corners has to fill the corner pixel, which shows that the
    // radius alone had cleared it.
    box.layers[0].cornerRadius = 0.0f;
    EXPECT_EQ(Alpha(ArtPainter::Render(box), 0, 0), 255);
}

TEST(ArtPainterTest, LinearGradientIsMonotoneFromEndToEnd)
{
    ArtRecipe r = Canvas(100, 20);
    ArtLayer fill = Solid(ArtShape::Fill);
    fill.paint.kind = ArtPaintKind::Linear;
    fill.paint.color = Colors::Black;
    fill.paint.color2 = Colors::White;
    fill.paint.from = Vector2(0.0f, 0.5f);
    fill.paint.to = Vector2(1.0f, 0.5f);
    r.layers.push_back(fill);
    const Image img = ArtPainter::Render(r);
    // A pixel's centre lies half a pixel in from the canvas edge, so the end pixels are close to
    // black and white but need not reach them. Black to white is grey throughout, so red can stand
    // for all three channels.
    EXPECT_LT(img.GetPixel(0, 10).r, 5);
    EXPECT_GT(img.GetPixel(99, 10).r, 250);
    for (int x = 0; x < 99; ++x)
    {
        EXPECT_LE(img.GetPixel(x, 10).r, img.GetPixel(x + 1, 10).r) << x;
        EXPECT_EQ(img.GetPixel(x, 0), img.GetPixel(x, 19)); // constant across the gradient's direction
    }
}

TEST(ArtPainterTest, RadialGradientFadesWithDistanceAndTowardsClearStaysItsColour)
{
    ArtRecipe r = Canvas();
    ArtLayer fill = Solid(ArtShape::Fill);
    fill.paint.kind = ArtPaintKind::Radial;
    fill.paint.color = Colors::FromHex("#FF8000");
    // The far colour is the same orange with zero alpha, so only the alpha should change along the
    // radius. Blending without regard to alpha could darken or shift the hue on the way.
    fill.paint.color2 = Colors::WithAlpha(Colors::FromHex("#FF8000"), 0.0f);
    fill.paint.from = Vector2(0.5f, 0.5f);
    fill.paint.radius = 0.5f;
    r.layers.push_back(fill);
    const Image img = ArtPainter::Render(r);
    for (int x = 32; x < 63; ++x)
    {
        EXPECT_GE(Alpha(img, x, 32), Alpha(img, x + 1, 32)) << x;
        // Nearly clear pixels are left out, because rounding to 8 bits can move their colour
        // further than the tolerance of 3.
        if (Alpha(img, x, 32) > 8)
        {
            EXPECT_NEAR(img.GetPixel(x, 32).g, 128, 3) << x; // premultiplied: the hue holds, no dark fringe
        }
    }
    EXPECT_GT(Alpha(img, 32, 32), 245);
    // The corner is about 45 px from the centre, beyond the 32 px radius, where the paint stays at
    // its clear end colour.
    EXPECT_EQ(Alpha(img, 0, 0), 0);
}

TEST(ArtPainterTest, LayersCompositeSourceOver)
{
    ArtRecipe r = Canvas();
    ArtLayer red = Solid(ArtShape::Circle, Colors::Red);
    red.radius = 0.25f;
    ArtLayer blue = Solid(ArtShape::Fill, Colors::Blue);
    blue.opacity = 0.5f;
    // The order of the list is the painting order: red first, blue over it. Swapping them would
    // leave the red circle covering the middle.
    r.layers = {red, blue};
    const Image img = ArtPainter::Render(r);
    const Color32 over = img.GetPixel(32, 32);
    // Half-opaque blue over opaque red keeps half of each, 0.5 * 255 = 127.5, and alpha stays
    // full: 0.5 + 1 * (1 - 0.5) = 1.
    EXPECT_NEAR(over.r, 128, 1);
    EXPECT_EQ(over.g, 0);
    EXPECT_NEAR(over.b, 128, 1);
    EXPECT_EQ(over.a, 255);
    // (2, 2) is outside the 16 px circle, so blue lies on nothing here. Blue reads 255 while alpha
    // is about 128, so the image holds colour that is not multiplied by alpha.
    const Color32 alone = img.GetPixel(2, 2);
    EXPECT_EQ(alone.r, 0);
    EXPECT_EQ(alone.b, 255);
    EXPECT_NEAR(alone.a, 128, 1);
}

TEST(ArtPainterTest, OutlineSurroundsAndShadowFallsBelow)
{
    ArtRecipe r = Canvas();
    ArtLayer c = Solid(ArtShape::Circle);
    c.radius = 0.2f;   // 12.8 px
    c.outline = 0.05f; // 3.2 px
    c.outlineColor = Colors::Black;
    c.shadow.enabled = true;
    // Positive y is down the image. The offset is 0.15 * 64 = 9.6 px, so the shadow of the 12.8 px
    // circle reaches 22.4 px below the centre, past the outline's end at 16 px. The sample 20 px
    // below falls between the two.
    c.shadow.offset = Vector2(0.0f, 0.15f);
    c.shadow.blur = 0.02f;
    r.layers.push_back(c);
    const Image img = ArtPainter::Render(r);
    EXPECT_EQ(img.GetPixel(32, 32), (Color32{255, 255, 255, 255}));
    // The outline lies outside the shape, from 12.8 to 16 px out, and this pixel is about 14.5 px
    // out.
    EXPECT_EQ(img.GetPixel(32 + 14, 32), (Color32{0, 0, 0, 255})); // in the outline band
    // Below the shape, where only the shadow reaches: translucent black. Above it: nothing.
    const Color32 below = img.GetPixel(32, 32 + 20);
    EXPECT_GT(below.a, 40);
    EXPECT_LT(below.a, 140);
    EXPECT_EQ(below.r, 0);
    EXPECT_EQ(Alpha(img, 32, 32 - 20), 0);
}

TEST(ArtPainterTest, StripesAlternateAndDotsSitOnTheirGrid)
{
    ArtRecipe r = Canvas(64, 8);
    ArtLayer s = Solid(ArtShape::Fill);
    s.paint.kind = ArtPaintKind::Stripes;
    s.paint.color = Colors::White;
    s.paint.color2 = Colors::Clear;
    s.paint.angle = 0.0f;        // bands across x
    s.paint.width = 4.0f / 8.0f; // 4 px each
    r.layers.push_back(s);
    const Image stripes = ArtPainter::Render(r);
    // A white and a clear band make a period of 8 px, so 64 px hold eight pairs. Offsets 1 and 5
    // are inside their bands, clear of the soft edges at 0 and 4.
    for (int pair = 0; pair < 8; ++pair)
    {
        EXPECT_EQ(Alpha(stripes, pair * 8 + 1, 4), 255) << pair;
        EXPECT_EQ(Alpha(stripes, pair * 8 + 5, 4), 0) << pair;
    }

    ArtRecipe d = Canvas();
    ArtLayer dots = Solid(ArtShape::Fill);
    dots.paint.kind = ArtPaintKind::Dots;
    dots.paint.color = Colors::White;
    dots.paint.color2 = Colors::Clear;
    dots.paint.spacing = 0.25f;     // 16 px grid
    dots.paint.dotRadius = 0.0625f; // 4 px
    d.layers.push_back(dots);
    const Image dotted = ArtPainter::Render(d);
    EXPECT_EQ(Alpha(dotted, 8, 8), 255);   // first row's dot centre
    EXPECT_EQ(Alpha(dotted, 16, 24), 255); // second row, shifted by half a step
    // This point lies in the second row, about 8 px from the dots on either side, twice their
    // radius. Without the half-step shift a dot would sit exactly here.
    EXPECT_EQ(Alpha(dotted, 8, 24), 0);
    EXPECT_EQ(Alpha(dotted, 0, 0), 0);
}

TEST(ArtPainterTest, GlowFallsOffFromTheCentreToNothingAtItsRadius)
{
    ArtRecipe r = Canvas();
    ArtLayer g = Solid(ArtShape::Glow, Colors::Yellow);
    g.radius = 0.4f;
    r.layers.push_back(g);
    const Image img = ArtPainter::Render(r);
    EXPECT_GT(Alpha(img, 32, 32), 240);
    for (int x = 32; x < 58; ++x)
        EXPECT_GE(Alpha(img, x, 32), Alpha(img, x + 1, 32)) << x;
    // The radius is 0.4 * 64 = 25.6 px, so a pixel 26 px out must be fully clear, with no faint
    // rim left.
    EXPECT_EQ(Alpha(img, 32 + 26, 32), 0);
    // Nearly halfway out the glow must still be visible, which rules out a falloff so steep that
    // only a spot remains.
    EXPECT_GT(Alpha(img, 32 + 12, 32), 40);
}

TEST(ArtPainterTest, EveryIconIsItsOwnShapeWithinItsFrame)
{
    std::vector<Image> images;
    // The loop counts on the icons being numbered from 0 without gaps and on Coin being the last.
    // An icon added after Coin is not tested until this bound moves.
    for (int i = 0; i <= static_cast<int>(ArtIcon::Coin); ++i)
    {
        ArtRecipe r = Canvas();
        ArtLayer l = Solid(ArtShape::Icon);
        l.icon = static_cast<ArtIcon>(i);
        l.radius = 0.45f;
        l.accent = Colors::Red;
        l.accent2 = Colors::Blue;
        r.layers.push_back(l);
        images.push_back(ArtPainter::Render(r));
        int covered = 0, border = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
            {
                covered += Alpha(images.back(), x, y) > 127;
                border += (x == 0 || y == 0 || x == 63 || y == 63) && Alpha(images.back(), x, y) > 0;
            }
        // Of 4096 pixels more than 341 and fewer than 3686 must be at least half covered, so an
        // icon is neither nearly empty nor a filled square.
        EXPECT_GT(covered, 64 * 64 / 12) << "icon " << i;
        EXPECT_LT(covered, 64 * 64 * 9 / 10) << "icon " << i;
        EXPECT_EQ(border, 0) << "icon " << i; // it stays inside its radius
    }
    // Each pair is compared once, pixel for pixel. Two icons that end up with the same drawing,
    // for instance through a shared default case, fail here.
    for (std::size_t a = 0; a < images.size(); ++a)
        for (std::size_t b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a].Pixels(), images[b].Pixels()) << a << " vs " << b;
}

TEST(ArtPainterTest, SymmetricIconsAreMirrorSymmetricAndRotationTurnsThem)
{
    for (ArtIcon icon : {ArtIcon::Heart, ArtIcon::Plus, ArtIcon::Shield, ArtIcon::Star, ArtIcon::Coin})
    {
        ArtRecipe r = Canvas();
        ArtLayer l = Solid(ArtShape::Icon);
        l.icon = icon;
        r.layers.push_back(l);
        const Image img = ArtPainter::Render(r);
        // Column x is compared with column 63 - x, so the left half is enough. ASSERT ends the
        // test at the first mismatch instead of reporting up to 2048 pixels for an icon.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_NEAR(Alpha(img, x, y), Alpha(img, 63 - x, y), 2)
                    << static_cast<int>(icon) << " " << x << "," << y;
    }
    ArtRecipe r = Canvas();
    ArtLayer arrow = Solid(ArtShape::Icon);
    arrow.icon = ArtIcon::Arrow;
    r.layers.push_back(arrow);
    const Image right = ArtPainter::Render(r);
    r.layers[0].rotation = 90.0f; // clockwise on screen: now it points down
    const Image down = ArtPainter::Render(r);
    // Each arrow has its tip 20 px from the centre in its own direction and nothing in the
    // other's, so a missing turn and a turn the wrong way both fail.
    EXPECT_GT(Alpha(right, 32 + 20, 32), 200);
    EXPECT_EQ(Alpha(right, 32, 32 + 20), 0);
    EXPECT_GT(Alpha(down, 32, 32 + 20), 200);
    EXPECT_EQ(Alpha(down, 32 + 20, 32), 0);
}

TEST(ArtPainterTest, RenderingIsDeterministic)
{
    ArtRecipe r = Canvas(96, 80);
    ArtLayer bg = Solid(ArtShape::Fill);
    bg.paint.kind = ArtPaintKind::Stripes;
    bg.paint.color2 = Colors::Gray;
    ArtLayer star = Solid(ArtShape::Star, Colors::Yellow);
    star.shadow.enabled = true;
    star.outline = 0.02f;
    star.rotation = 17.0f;
    ArtLayer poly = Solid(ArtShape::Polygon, Colors::Green);
    poly.points = {{-1.0f, -1.0f}, {1.0f, -0.5f}, {0.2f, 1.0f}};
    poly.radius = 0.2f;
    ArtLayer line = Solid(ArtShape::Line, Colors::Red);
    // The four layers bring together stripes, shadow, outline, rotation, a rounded polygon and a
    // line, so that state kept or left uninitialised in one of these paths has a chance to show.
    r.layers = {bg, star, poly, line};
    EXPECT_EQ(ArtPainter::Render(r).Pixels(), ArtPainter::Render(r).Pixels());
}

TEST(ArtPainterTest, OutOfRangeValuesAreLoggedAndReplaced)
{
    // Both sides are outside the allowed range, one above and one below, and the layer adds bad
    // numbers, a NaN, a colour channel of 2 and too few points.
    ArtRecipe r = Canvas(100000, -3);
    r.name = "Wild";
    ArtLayer l = Solid(ArtShape::Polygon);
    l.points = {{0.0f, 0.0f}, {1.0f, 0.0f}};
    l.radius = -1.0f;
    l.sides = 1000;
    l.opacity = NAN;
    l.paint.color = Color(2.0f, 0.0f, 0.0f, 1.0f);
    l.shadow.blur = 50.0f;
    r.layers.push_back(l);
    LogCapture log;
    // Sanitize repairs the recipe it is given, so it works on a copy; r must keep its bad values
    // for the render at the end.
    ArtRecipe fixed = r;
    EXPECT_FALSE(ArtPainter::Sanitize(fixed));
    // A bad value is replaced by a default and not moved to the nearest limit: a width of 100000
    // becomes 64, not 2048, and a blur of 50 becomes 0.03.
    EXPECT_EQ(fixed.width, 64);
    EXPECT_EQ(fixed.height, 64);
    const ArtLayer& f = fixed.layers[0];
    EXPECT_FLOAT_EQ(f.radius, 0.4f);
    EXPECT_EQ(f.sides, 5);
    EXPECT_FLOAT_EQ(f.opacity, 1.0f);
    EXPECT_EQ(f.paint.color, Colors::White);
    EXPECT_FLOAT_EQ(f.shadow.blur, 0.03f);
    EXPECT_EQ(f.points.size(), 3u);
    EXPECT_TRUE(log.Contains("[Art] Wild: width = 100000 out of range [1, 2048], using 64"));
    EXPECT_TRUE(log.Contains("[Art] Wild: layers[0].points needs at least 3 points, using a triangle"));
    EXPECT_TRUE(log.ContainsSubstring("[Art] Wild: layers[0].paint.color = a channel out of range [0, 1]"));
    // Repairs are logged below the error level, since the recipe can still be drawn.
    EXPECT_EQ(log.ErrorCount(), 0u);
    const Image img = ArtPainter::Render(r); // the painter sanitises for itself
    EXPECT_EQ(img.Width(), 64);
    EXPECT_GT(Alpha(img, 32, 32), 0);
}

} // namespace
