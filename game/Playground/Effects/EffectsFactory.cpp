#include "Playground/Effects/EffectsFactory.h"

namespace Nemora
{

std::shared_ptr<EffectBase> EffectsFactory::GetImplementation(const FEffect* /*Data*/) { return nullptr; }

} // namespace Nemora
