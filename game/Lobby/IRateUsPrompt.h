#pragma once
// What the lobby asks of the rate-the-app controller placed in its scene: whether to ask for a
// store rating now, given the matches played (and the two further parameters of the question,
// which the lobby passes as false and 0). The controller that answers it derives from this; a
// lobby without one asks nothing.

namespace Nemora
{

class IRateUsPrompt
{
  public:
    virtual ~IRateUsPrompt() = default;
    virtual void ShowRateUs(int IntParam, bool BoolParam, float FloatParam) = 0;
};

} // namespace Nemora
