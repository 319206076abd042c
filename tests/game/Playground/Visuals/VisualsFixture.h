#pragma once
// Worm tests with cosmetics: the small arena of PawnFixture plus a skin art asset holding two skins
// ("1", "2"), two hats, two hands and two faces, each a distinct object so a test can tell which one
// a part shows.
#include <memory>
#include <string>

#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "game/Configs/ExtensionMethods.h"
#include "game/Configs/Pawn3dSkinsSO.h"
#include "game/Configs/PawnSkin.h"
#include "game/Playground/Pawn/PawnVisual.h"
#include "game/Playground/Pawn/PawnVisualHead.h"
#include "tests/game/Playground/PawnFixture.h"

namespace NemoraTest
{

inline std::shared_ptr<Engine::Mesh> NamedMesh(const std::string& name)
{
    auto m = Engine::Mesh::Quad();
    m->name = name;
    return m;
}

class VisualsTest : public PawnTest
{
protected:
    // The arena and the art asset on its configuration holder.
    void Dressable(int initialWormLength = 3)
    {
        Arena(initialWormLength);
        art = std::make_shared<Nemora::Pawn3dSkinsSO>();
        art->Heads = {NamedMesh("SK_Head_1"), NamedMesh("SK_Head_2")};
        art->Bodies = {NamedMesh("SK_Body_1"), NamedMesh("SK_Body_2")};
        art->Tails = {NamedMesh("SK_Tail_1")};
        art->hats = {NamedMesh("SM_Hat_1"), NamedMesh("SM_Hat_2")};
        art->hands = {NamedMesh("SM_Hands_1"), NamedMesh("SM_Hands_2")};
        art->faces = {std::make_shared<Engine::Texture>("T_Face_1", 4, 4),
                      std::make_shared<Engine::Texture>("T_Face_2", 4, 4)};
        art->OnEnable();
        Nemora::Configs::I()->PawnSkins = art;
        log.Clear(); // the bare test arena's own complaints
    }
    static std::shared_ptr<Nemora::PawnSkin> Skin(const std::string& uid)
    {
        auto skin = std::make_shared<Nemora::PawnSkin>();
        skin->UID = uid;
        Nemora::ExtensionMethods::LoadSkin(skin.get());
        return skin;
    }
    static Nemora::PawnVisualHead& HeadVisual(const Nemora::Pawn& p) { return *p.Head->Visual.Get(); }
    static Engine::MeshRenderer& HeadRenderer(const Nemora::Pawn& p) { return *HeadVisual(p).meshRenderer.Get(); }
    static Engine::Color Tint(const Nemora::Pawn& p) { return p.CurrentMaterial->GetColor("_AddColor"); }

    std::shared_ptr<Nemora::Pawn3dSkinsSO> art;
};

} // namespace NemoraTest
