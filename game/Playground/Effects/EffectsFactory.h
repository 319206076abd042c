#pragma once
// Builds a new effect object for a row of the effect table, chosen by the row's implementation
// identifier. Answers nothing for a missing row, an empty identifier or any text it does not know.
#include <memory>

namespace Nemora
{

struct FEffect;
class EffectBase;

class EffectsFactory
{
public:
    // The effect shares the row with the table.
    static std::shared_ptr<EffectBase> GetImplementation(std::shared_ptr<const FEffect> Data);
    // For a caller that holds the row without its ownership: the effect keeps its own copy of the
    // row, so it never outlives the record it reads.
    static std::shared_ptr<EffectBase> GetImplementation(const FEffect* Data);
};

} // namespace Nemora
