#pragma once
// The cosmetics' art: head, body and tail meshes of the skins, hat and hands meshes, and face
// textures, each keyed by the text after the last "_" of its asset name ("SK_Head_7" -> "7"), so a
// cosmetic's identifier finds its art. OnEnable builds the six tables once the lists are filled.
//
// Contract: a missing or empty list leaves its table absent and logs
// "Pawn3dSkinsSO -> Unable to fill <Heads|Bodies|Tails|hats|hands|faces> Table!"; every lookup into an
// absent table, with an empty key or an unknown one answers null, except GetFace, which answers the
// first face for an empty or unknown identifier (null without faces). Within one list a null element
// is skipped and, of two elements with one key, the first is kept; both are logged.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Render/Mesh.h"
#include "engine/Render/Texture.h"

namespace Nemora
{

class Pawn3dSkinsSO
{
  public:
    using MeshTable = std::map<std::string, std::shared_ptr<Engine::Mesh>>;
    using TextureTable = std::map<std::string, std::shared_ptr<Engine::Texture>>;

    std::vector<std::shared_ptr<Engine::Mesh>> Heads;
    std::vector<std::shared_ptr<Engine::Mesh>> Bodies;
    std::vector<std::shared_ptr<Engine::Mesh>> Tails;
    std::vector<std::shared_ptr<Engine::Mesh>> hats;
    std::vector<std::shared_ptr<Engine::Mesh>> hands;
    std::vector<std::shared_ptr<Engine::Texture>> faces;

    void OnEnable();

    std::shared_ptr<Engine::Mesh> GetHead(const std::string& UID) const;
    std::shared_ptr<Engine::Mesh> GetBody(const std::string& UID) const;
    std::shared_ptr<Engine::Mesh> GetTail(const std::string& UID) const;
    std::shared_ptr<Engine::Mesh> GetHat(const std::string& a_id) const;
    std::shared_ptr<Engine::Mesh> GetHands(const std::string& a_id) const;
    std::shared_ptr<Engine::Texture> GetFace(const std::string& a_id) const;

    // "" -> "0"; otherwise the text after the last "_" (the whole name without one).
    static std::string AdjustName(const std::string& name);

  private:
    static std::optional<MeshTable> FillInTheTable(const std::vector<std::shared_ptr<Engine::Mesh>>& list,
                                                   const char* listName);
    static std::shared_ptr<Engine::Mesh> GetMeshFromTable(const std::string& key,
                                                          const std::optional<MeshTable>& table);

    std::optional<MeshTable> HeadTable;
    std::optional<MeshTable> BodyTable;
    std::optional<MeshTable> TailTable;
    std::optional<MeshTable> m_hatsTable;
    std::optional<MeshTable> m_handsTable;
    std::optional<TextureTable> m_faceTable;
};

} // namespace Nemora
