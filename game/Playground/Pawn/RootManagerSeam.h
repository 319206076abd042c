#pragma once
// SEAM: the two things the worm and the player's controller ask of the root game manager, which a
// later issue provides. Until it exists there is no root manager, and both answer as the design
// says a missing one does: no vibration, and no start-length bonus (none).
#include <optional>

namespace Nemora
{

class RootManagerSeam
{
public:
    // One light vibration (the root manager's positive haptic); nothing without a root manager.
    static void PlayHapticPositive() {}
    // The profile's start-length coefficient; none without a root manager.
    static std::optional<float> InitialSizeCoef() { return std::nullopt; }
};

} // namespace Nemora
