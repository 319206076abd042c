#pragma once
// A sample that flips the banner at bottom centre on each click of its button's handler.
#include "engine/Core/Component.h"

namespace Ostrel_Demo
{

class ShowBannerExample : public Engine::Component
{
  public:
    bool bBannerIsShown = false;
    void OnBannerButtonClick();
};

} // namespace Ostrel_Demo
