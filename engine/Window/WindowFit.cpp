/*
 * Works in whole numbers on sizes alone: FirstSize picks a candidate, then raises it to the floor
 * Minimum gives for the same area.
 */
#include "engine/Window/WindowFit.h"

#include <algorithm>

namespace Engine
{

WindowFit::Size WindowFit::Minimum(Size usable)
{
    if (usable.width <= 0 || usable.height <= 0)
        return {MinimumWidth, MinimumHeight};
    return {std::min(MinimumWidth, usable.width), std::min(MinimumHeight, usable.height)};
}

WindowFit::Size WindowFit::FirstSize(Size asked, Size usable)
{
    if (usable.width <= 0 || usable.height <= 0)
        return asked;
    // Asked 1280 x 720 on 1000 x 2000 fails on width alone, yet both sides change: 900 x 1800.
    Size size = asked.width <= usable.width && asked.height <= usable.height
                    ? asked
                    : Size{usable.width * 9 / 10, usable.height * 9 / 10};
    const Size least = Minimum(usable);
    size.width = std::max(size.width, least.width);
    size.height = std::max(size.height, least.height);
    return size;
}

} // namespace Engine
