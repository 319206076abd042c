#include "engine/Platform/Haptics.h"

#include <algorithm>

namespace Engine
{

std::size_t Haptics::Count(EPreset preset) const
{
    return static_cast<std::size_t>(std::count(played_.begin(), played_.end(), preset));
}

} // namespace Engine
