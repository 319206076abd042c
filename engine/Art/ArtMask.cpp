/*
 * Coverage values sit in a row-major array whose origin is the area's corner, so At and Set
 * translate canvas coordinates before indexing. FromDistance fills the array from a distance
 * function, and Blur replaces area and array together with a larger pair. Moving the area moves
 * the mask without touching the values.
 */
#include "engine/Art/ArtMask.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

ArtMask::ArtMask(RectInt area) : area_(area)
{
    // A negative size must become zero before the cast below, which would otherwise turn it into a
    // huge count.
    area_.width = std::max(0, area_.width);
    area_.height = std::max(0, area_.height);
    values_.assign(static_cast<std::size_t>(area_.width) * static_cast<std::size_t>(area_.height), 0.0f);
}

ArtMask ArtMask::FromDistance(RectInt area, const std::function<float(Vector2)>& distancePx)
{
    ArtMask m(area);
    for (int y = 0; y < m.area_.height; ++y)
        for (int x = 0; x < m.area_.width; ++x)
        {
            const Vector2 centre(static_cast<float>(m.area_.x + x) + 0.5f,
                                 static_cast<float>(m.area_.y + y) + 0.5f);
            m.values_[static_cast<std::size_t>(y) * m.area_.width + x] = Coverage(distancePx(centre));
        }
    return m;
}

float ArtMask::At(int x, int y) const
{
    x -= area_.x;
    y -= area_.y;
    if (x < 0 || y < 0 || x >= area_.width || y >= area_.height)
        return 0.0f;
    return values_[static_cast<std::size_t>(y) * area_.width + x];
}

void ArtMask::Set(int x, int y, float coverage)
{
    x -= area_.x;
    y -= area_.y;
    if (x < 0 || y < 0 || x >= area_.width || y >= area_.height)
        return;
    values_[static_cast<std::size_t>(y) * area_.width + x] = coverage;
}

void ArtMask::Blur(float radiusPx)
{
    // A radius of 6 gives k = 3: a window of 7 pixels and growth of 9 on each side. A radius below
    // 1 rounds to k = 0 and leaves the mask as it is.
    const int k = static_cast<int>(std::lround(radiusPx / 2.0f));
    if (k <= 0 || values_.empty())
        return;
    // Grow first: three passes of radius k spread the mask by 3k.
    const int grow = 3 * k;
    ArtMask grown(RectInt{area_.x - grow, area_.y - grow, area_.width + 2 * grow, area_.height + 2 * grow});
    for (int y = 0; y < area_.height; ++y)
        for (int x = 0; x < area_.width; ++x)
            grown.Set(area_.x + x, area_.y + y, values_[static_cast<std::size_t>(y) * area_.width + x]);
    *this = std::move(grown);

    // Read after the move, so these are the grown dimensions.
    const int w = area_.width, h = area_.height;
    std::vector<float> tmp(values_.size());
    const float inv = 1.0f / static_cast<float>(2 * k + 1);
    auto pass = [&](bool horizontal)
    {
        const int lines = horizontal ? h : w;
        const int len = horizontal ? w : h;
        for (int line = 0; line < lines; ++line)
        {
            auto idx = [&](int i) {
                return horizontal ? static_cast<std::size_t>(line) * w + i
                                  : static_cast<std::size_t>(i) * w + line;
            };
            // Running sum over a window of 2k + 1, treating outside as empty.
            float sum = 0.0f;
            for (int i = -k; i <= k; ++i)
                if (i >= 0 && i < len)
                    sum += values_[idx(i)];
            for (int i = 0; i < len; ++i)
            {
                // Here sum covers i - k to i + k. Writing to tmp keeps values_ intact, since the
                // element dropped at a later step must still be the unblurred one.
                tmp[idx(i)] = sum * inv;
                const int add = i + k + 1, drop = i - k;
                if (add < len)
                    sum += values_[idx(add)];
                if (drop >= 0)
                    sum -= values_[idx(drop)];
            }
        }
        // The result becomes the input of the next pass, and each pass overwrites all of tmp.
        values_.swap(tmp);
    };
    for (int i = 0; i < 3; ++i)
    {
        pass(true);
        pass(false);
    }
}

} // namespace Engine
