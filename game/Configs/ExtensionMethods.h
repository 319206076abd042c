#pragma once
// Cosmetic identifier -> art look-ups on the configuration holder's skin art, for the worm, the
// lobby preview and the match set-up. Every look-up answers null without a holder.

#include <memory>
#include <optional>
#include <string>

#include "engine/Render/Mesh.h"
#include "engine/Render/Texture.h"
#include "game/Configs/PawnSkin.h"
#include "game/General/FUser.h"

namespace Nemora
{

class ExtensionMethods
{
  public:
    // Fills Head, Body and Tail for Skin.UID (null where the art lacks one). A null record, an empty
    // identifier or a missing holder changes nothing.
    static void LoadSkin(PawnSkin* Skin);
    // A record with an identifier, a head and a body (the tail may be absent).
    static bool IsValid(const PawnSkin* Skin);
    // True when the profile record exists.
    static bool IsValid(const std::optional<FUser>& Object);
    static std::shared_ptr<Engine::Mesh> HatMesh(const std::string& a_id);
    static std::shared_ptr<Engine::Mesh> HandsMesh(const std::string& a_id);
    // The face texture; the first face for an empty or unknown identifier.
    static std::shared_ptr<Engine::Texture> FaceACTR(const std::string& a_id);
};

} // namespace Nemora
