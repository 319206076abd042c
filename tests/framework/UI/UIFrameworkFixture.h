#pragma once
// Fixture for the framework's interface kit: the UI test world (1280 x 720, one canvas) plus a way
// to tick a number of seconds at the exact frame step.

#include <cmath>

#include "tests/engine/UI/UITestUtil.h"

namespace FrameworkUITest
{

class UIFixture : public EngineTest::UITest
{
  protected:
    // Ticks whole frames until `seconds` more have passed.
    void Advance(float seconds) { Tick(static_cast<int>(std::lround(seconds / Dt))); }
};

} // namespace FrameworkUITest
