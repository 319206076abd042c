#pragma once
// SEAM: placeholder for the factory that builds an effect object from its table row; the
// timed-effects issue fills it. Until then it builds nothing for any row, which is what the design
// answers for a missing row, so an applied effect is never queued.
#include <memory>

namespace Nemora
{

struct FEffect;
class EffectBase;

class EffectsFactory
{
public:
    static std::shared_ptr<EffectBase> GetImplementation(const FEffect* Data);
};

} // namespace Nemora
