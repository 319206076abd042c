#pragma once
// One skin as a worm wears it: its identifier and the head, segment and (optional) tail meshes of
// the skin art. Filled by ExtensionMethods::LoadSkin; valid with an identifier, a head and a body.

#include <memory>
#include <string>

#include "engine/Render/Mesh.h"

namespace Nemora
{

struct PawnSkin
{
    std::string UID;
    std::shared_ptr<Engine::Mesh> Head;
    std::shared_ptr<Engine::Mesh> Body;
    std::shared_ptr<Engine::Mesh> Tail;
};

} // namespace Nemora
