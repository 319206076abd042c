#pragma once
// Pixel reading for the screenshot checkers: screen points with the origin bottom-left over PNG
// rows that run top to bottom, pixel counts inside screen rects, a named pass/fail list, and the
// self-test that proves a checker rejects doctored copies of its frame.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Render/Color.h"
#include "engine/Render/Image.h"
#include "engine/Render/Rect.h"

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

// A picture rather than a plain fill: how many coarse colours a rect holds and how many of its
// pixels are bright.
struct PictureStats
{
    int colours = 0;
    int bright = 0;
};

inline PictureStats Picture(const Engine::Image& img, const Engine::Rect& r)
{
    std::set<int> hues;
    PictureStats s;
    ForEach(r,
            [&](float x, float y)
            {
                const Engine::Color32 p = At(img, x, y);
                hues.insert((p.r / 64) * 16 + (p.g / 64) * 4 + p.b / 64);
                s.bright += std::max({p.r, p.g, p.b}) > 160 ? 1 : 0;
            });
    s.colours = static_cast<int>(hues.size());
    return s;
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

// A copy of the frame spoiled on purpose, and the check that must then fail.
struct Doctored
{
    const char* name;
    std::function<void(Engine::Image&)> doctor;
    const char* mustFail;
};

// The checker's self-test: the frame itself must pass (Run answers the names of the failed checks),
// then every doctored copy must fail its check. Prints a line per copy; 0 when all hold, else 1.
inline int SelfTest(const Engine::Image& frame, const std::vector<Doctored>& cases,
                    const std::function<std::set<std::string>(const Engine::Image&)>& Run)
{
    if (!Run(frame).empty())
    {
        std::printf("FAIL self-test: the frame itself does not pass\n");
        return 1;
    }
    int bad = 0;
    for (const Doctored& d : cases)
    {
        Engine::Image copy = frame;
        d.doctor(copy);
        const bool ok = Run(copy).count(d.mustFail) > 0;
        std::printf("%s self-test %s: %s\n", ok ? "ok  " : "FAIL", d.name,
                    ok ? (std::string("rejected on ") + d.mustFail).c_str() : "accepted");
        bad += ok ? 0 : 1;
    }
    return bad == 0 ? 0 : 1;
}

// A checker's whole run, its command line being [--self-test] MODE FRAME.png SECONDS SEED: Replay
// fills the expectation from the world at SECONDS of SEED (false: exit 2, as for a command line of
// another shape or mode, after Usage on standard error); then either Run's checks on the frame
// (exit 0 when none failed, else 1) or, with --self-test, SelfTest with the doctored copies Cases
// makes.
template <class Expectation>
int CheckerMain(
    int argc, char** argv, const std::string& Mode, const char* Usage,
    const std::function<bool(double, unsigned, Expectation&)>& Replay,
    const std::function<std::set<std::string>(const Engine::Image&, const Expectation&, bool)>& Run,
    const std::function<std::vector<Doctored>(const Expectation&)>& Cases)
{
    const bool selfTest = argc == 6 && std::string(argv[1]) == "--self-test";
    const int a = selfTest ? 2 : 1;
    if ((argc != 5 && !selfTest) || argv[a] != Mode)
    {
        std::fprintf(stderr, "usage: %s\n", Usage);
        return 2;
    }
    const Engine::Image frame = Engine::Image::LoadPng(argv[a + 1]);
    Expectation e;
    if (!Replay(std::atof(argv[a + 2]), static_cast<unsigned>(std::atoi(argv[a + 3])), e))
        return 2;
    if (!selfTest)
        return Run(frame, e, true).empty() ? 0 : 1;
    return SelfTest(frame, Cases(e), [&](const Engine::Image& f) { return Run(f, e, false); });
}

} // namespace ScreenshotPixels
