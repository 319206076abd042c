#pragma once
// A developer's button that holds and releases every worm: the first click releases them all, the
// second holds them all, and so on. Bound to the click of the button on its object when there is
// one; nothing without a match.
#include "engine/Core/Component.h"

namespace Nemora
{

class UITestEffectButton : public Engine::Component
{
  public:
    bool bPause = false;

    void Awake() override;
    void OnDestroy() override;
    void OnClick();
};

} // namespace Nemora
