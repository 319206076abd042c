#pragma once
// The window's first size on a display: the size asked for when it fits in the display's usable
// area, else nine tenths of that area (so a phone-shaped display gets a window of its own shape,
// not a strip); never below the minimum size, unless the display itself is smaller.
// The minimum is the smallest window at which the HUD still reads.

#include "engine/Core/Math.h"

namespace Engine
{

struct WindowFit
{
    static constexpr int MinimumWidth = 400;
    static constexpr int MinimumHeight = 400;

    struct Size
    {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    // usable: the display's usable area in window points (0 x 0 when unknown: the size asked).
    static Size FirstSize(Size asked, Size usable);
    // The minimum size on a display of that usable area.
    static Size Minimum(Size usable);
};

} // namespace Engine
