/*
 * Turns the asset lists of the skin art into lookup tables and answers lookups by identifier.
 * OnEnable passes each list through Fill, which derives the key from the asset name with
 * AdjustName, and the getters then search the finished tables. The tables are a snapshot, so a
 * list changed afterwards has no effect on them until OnEnable runs again. Meshes share one lookup
 * path, while faces have their own because they fall back to a default picture.
 */
#include "game/Configs/Pawn3dSkinsSO.h"

#include "engine/Core/Log.h"

namespace Nemora
{

namespace
{
// The same steps for meshes and textures; `nameOf` reads an element's asset name.
template <class T, class NameOf>
std::optional<std::map<std::string, std::shared_ptr<T>>> Fill(const std::vector<std::shared_ptr<T>>& list,
                                                              const char* listName, NameOf nameOf)
{
    // An absent table marks a list that was never filled. A list holding only null elements is
    // different: it gives a table that is present but has no entries.
    if (list.empty())
    {
        Engine::Log::Error(fmt::format("Pawn3dSkinsSO -> Unable to fill {} Table!", listName));
        return std::nullopt;
    }
    std::map<std::string, std::shared_ptr<T>> table;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (!list[i])
        {
            Engine::Log::Error(fmt::format("Pawn3dSkinsSO -> {}[{}] is empty; skipped", listName, i));
            continue;
        }
        // The key is cut from the asset name, so different names can meet in one key: "SK_Head_7"
        // and "Alt_7" both give "7". emplace leaves an existing entry alone, which is what keeps
        // the first of the two.
        const std::string key = Pawn3dSkinsSO::AdjustName(nameOf(*list[i]));
        if (!table.emplace(key, list[i]).second)
            Engine::Log::Error(
                fmt::format("Pawn3dSkinsSO -> {}: key \"{}\" of \"{}\" is taken; the first is kept", listName,
                            key, nameOf(*list[i])));
    }
    return table;
}
} // namespace

std::string Pawn3dSkinsSO::AdjustName(const std::string& name)
{
    if (name.empty())
        return "0";
    // Only the last underscore counts, so "SK_Head_Big_7" gives "7". A name ending in an
    // underscore gives an empty key, which the lookups refuse before searching.
    const auto pos = name.rfind('_');
    return pos == std::string::npos ? name : name.substr(pos + 1);
}

std::optional<Pawn3dSkinsSO::MeshTable>
Pawn3dSkinsSO::FillInTheTable(const std::vector<std::shared_ptr<Engine::Mesh>>& list, const char* listName)
{
    return Fill(list, listName, [](const Engine::Mesh& m) -> const std::string& { return m.name; });
}

void Pawn3dSkinsSO::OnEnable()
{
    HeadTable = FillInTheTable(Heads, "Heads");
    BodyTable = FillInTheTable(Bodies, "Bodies");
    TailTable = FillInTheTable(Tails, "Tails");
    m_hatsTable = FillInTheTable(hats, "hats");
    m_handsTable = FillInTheTable(hands, "hands");
    // Calls Fill directly, because FillInTheTable accepts meshes only and reads their name from a
    // field.
    m_faceTable =
        Fill(faces, "faces", [](const Engine::Texture& t) -> const std::string& { return t.Name(); });
}

std::shared_ptr<Engine::Mesh> Pawn3dSkinsSO::GetMeshFromTable(const std::string& key,
                                                              const std::optional<MeshTable>& table)
{
    if (!table || key.empty())
        return nullptr;
    const auto it = table->find(key);
    return it == table->end() ? nullptr : it->second;
}

std::shared_ptr<Engine::Mesh> Pawn3dSkinsSO::GetHead(const std::string& UID) const
{
    return GetMeshFromTable(UID, HeadTable);
}
std::shared_ptr<Engine::Mesh> Pawn3dSkinsSO::GetBody(const std::string& UID) const
{
    return GetMeshFromTable(UID, BodyTable);
}
std::shared_ptr<Engine::Mesh> Pawn3dSkinsSO::GetTail(const std::string& UID) const
{
    return GetMeshFromTable(UID, TailTable);
}
std::shared_ptr<Engine::Mesh> Pawn3dSkinsSO::GetHat(const std::string& a_id) const
{
    return GetMeshFromTable(a_id, m_hatsTable);
}
std::shared_ptr<Engine::Mesh> Pawn3dSkinsSO::GetHands(const std::string& a_id) const
{
    return GetMeshFromTable(a_id, m_handsTable);
}

std::shared_ptr<Engine::Texture> Pawn3dSkinsSO::GetFace(const std::string& a_id) const
{
    // The fallback comes from the list and not from the table, so a face can be answered even
    // before OnEnable has run.
    if (faces.empty())
        return nullptr;
    if (m_faceTable && !a_id.empty())
    {
        const auto it = m_faceTable->find(a_id);
        if (it != m_faceTable->end())
            return it->second;
    }
    return faces.front();
}

} // namespace Nemora
