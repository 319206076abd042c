#pragma once
// How one hat or one pair of hands looks: solids in the part frame of MeshPrimitive (a hat's frame
// sits on top of the head, a pair of hands' frame at the head's centre). With Mirror every solid
// also appears mirrored to the other side (x -> -x), so hands are authored once.

#include <string>
#include <vector>

#include "game/Configs/MeshPrimitive.h"

namespace Nemora
{

struct PartRecipe
{
    std::string UID; // "1".."10" for hats, "1".."8" for hands
    std::string Name;
    bool Mirror = false;
    std::vector<MeshPrimitive> Parts;
};

} // namespace Nemora
