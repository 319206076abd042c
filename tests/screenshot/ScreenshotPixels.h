#pragma once
// Pixel reading for the screenshot checkers: screen points with the origin bottom-left over PNG
// rows that run top to bottom, pixel counts inside screen rects, and a named pass/fail list.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "Render/Color.h"
#include "Render/Image.h"
#include "Render/Rect.h"

namespace ScreenshotPixels
{

// The largest channel difference.
inline int Diff(Engine::Color32 a, Engine::Color32 b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

inline Engine::Color32 At(const Engine::Image& img, float x, float y)
{
    return img.GetPixel(static_cast<int>(std::floor(x)),
                        static_cast<int>(std::floor(static_cast<float>(img.Height()) - y)));
}

// Visits the pixel centres of a screen rect.
inline void ForEach(const Engine::Rect& r, const std::function<void(float, float)>& fn)
{
    for (int y = static_cast<int>(std::floor(r.y)); y < static_cast<int>(std::ceil(r.y + r.height)); ++y)
        for (int x = static_cast<int>(std::floor(r.x)); x < static_cast<int>(std::ceil(r.x + r.width)); ++x)
            fn(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
}

inline int Count(const Engine::Image& img, const Engine::Rect& r,
                 const std::function<bool(Engine::Color32)>& pred)
{
    int n = 0;
    ForEach(r, [&](float x, float y) { n += pred(At(img, x, y)) ? 1 : 0; });
    return n;
}

// The pixels ForEach visits.
inline int Area(const Engine::Rect& r)
{
    int n = 0;
    ForEach(r, [&](float, float) { ++n; });
    return n;
}

inline void Paint(Engine::Image& img, const Engine::Rect& r, Engine::Color32 c)
{
    ForEach(r,
            [&](float x, float y) {
                img.SetPixel(static_cast<int>(x), static_cast<int>(static_cast<float>(img.Height()) - y), c);
            });
}

// Named checks, printed as they are made when asked; the names that failed.
class Checker
{
  public:
    explicit Checker(bool print) : print_(print) {}
    void Check(bool ok, const std::string& name, const std::string& detail)
    {
        if (print_)
            std::printf("%s %s: %s\n", ok ? "ok  " : "FAIL", name.c_str(), detail.c_str());
        if (!ok)
            failed_.insert(name);
    }
    const std::set<std::string>& Failed() const { return failed_; }

  private:
    bool print_;
    std::set<std::string> failed_;
};

} // namespace ScreenshotPixels
