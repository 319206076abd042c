/*
 * Checks the arithmetic that picks a first window size and a lower size limit for a given usable
 * display area. A size that fits, edges included, is returned unchanged. Otherwise both display
 * sides are scaled to nine tenths and then held at the minimum.
 */
#include <gtest/gtest.h>

#include "engine/Window/WindowFit.h"

using Engine::WindowFit;
using Size = WindowFit::Size;

TEST(WindowFitTest, TheAskedSizeWhereItFitsElseTheDisplaysOwnShape)
{
    struct Case
    {
        const char* display;
        Size usable;
        Size want;
    };
    const Size asked{1280, 720};
    // For 1200x1000, 1280 is too wide, so the result is 1080x900. For 300x500, nine tenths gives
    // 270x450, but the width limit there is the display's own 300, so 300x450 comes out. A 0x0
    // display means unknown and leaves the request alone.
    const Case cases[] = {
        {"a desktop", {1920, 1050}, {1280, 720}},
        {"unknown", {0, 0}, {1280, 720}},
        {"exactly its size", {1280, 720}, {1280, 720}},
        {"just too narrow", {1200, 1000}, {1080, 900}},
        {"a phone-shaped display", {540, 960}, {486, 864}},
        {"a small square one", {600, 600}, {540, 540}},
        {"smaller than the minimum", {300, 500}, {300, 450}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.display);
        EXPECT_EQ(WindowFit::FirstSize(asked, c.usable), c.want);
    }
}

TEST(WindowFitTest, TheMinimumIsWhereTheHudStillReadsUnlessTheDisplayIsSmaller)
{
    EXPECT_EQ(WindowFit::Minimum({1920, 1080}), (Size{WindowFit::MinimumWidth, WindowFit::MinimumHeight}));
    EXPECT_EQ(WindowFit::Minimum({0, 0}), (Size{WindowFit::MinimumWidth, WindowFit::MinimumHeight}));
    EXPECT_EQ(WindowFit::Minimum({320, 1000}), (Size{320, WindowFit::MinimumHeight}));
}
