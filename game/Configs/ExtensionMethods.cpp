/*
 * Fetches cosmetic art by identifier from the skin art that the configuration holder owns, and
 * tells whether a skin or profile record is usable. LoadSkin fills a skin's meshes, which IsValid
 * then requires.
 */
#include "game/Configs/ExtensionMethods.h"

#include "game/Configs/Configs.h"
#include "game/Configs/Pawn3dSkinsSO.h"

namespace Nemora
{

namespace
{
// The pointer is borrowed from the holder, so callers use it at once and do not store it.
const Pawn3dSkinsSO* Art()
{
    if (!Configs::Exist())
        return nullptr;
    return Configs::I()->PawnSkins.get();
}
} // namespace

void ExtensionMethods::LoadSkin(PawnSkin* Skin)
{
    if (!Skin || Skin->UID.empty())
        return;
    const Pawn3dSkinsSO* art = Art();
    if (!art)
        return;
    // All three are overwritten even with null, so no mesh of a previous UID survives.
    Skin->Head = art->GetHead(Skin->UID);
    Skin->Body = art->GetBody(Skin->UID);
    Skin->Tail = art->GetTail(Skin->UID);
}

bool ExtensionMethods::IsValid(const PawnSkin* Skin)
{
    return Skin && !Skin->UID.empty() && Skin->Head && Skin->Body;
}

bool ExtensionMethods::IsValid(const std::optional<FUser>& Object)
{
    return Object.has_value();
}

std::shared_ptr<Engine::Mesh> ExtensionMethods::HatMesh(const std::string& a_id)
{
    const Pawn3dSkinsSO* art = Art();
    return art ? art->GetHat(a_id) : nullptr;
}

std::shared_ptr<Engine::Mesh> ExtensionMethods::HandsMesh(const std::string& a_id)
{
    const Pawn3dSkinsSO* art = Art();
    return art ? art->GetHands(a_id) : nullptr;
}

std::shared_ptr<Engine::Texture> ExtensionMethods::FaceACTR(const std::string& a_id)
{
    const Pawn3dSkinsSO* art = Art();
    return art ? art->GetFace(a_id) : nullptr;
}

} // namespace Nemora
