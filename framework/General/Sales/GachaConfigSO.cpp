/*
 * Reads a reward table from JSON and finds its boxes and bundles by identifier. The table's reader
 * reaches the box, entry and bundle readers through the lists it loads, and all four go through
 * ReadObject. Get answers from an index that OnEnable builds, so OnEnable must run after the boxes
 * are loaded; GetMultiBox searches the bundle list itself and needs no such step.
 */
#include "framework/General/Sales/GachaConfigSO.h"

#include "engine/Core/Log.h"
#include "framework/General/Persistence/RecordJson.h"

namespace Corvant
{

// Readers of the authored parts, found by RecordJson for the lists that hold them.
bool FromJson(const nlohmann::ordered_json& j, GachaItem& out, std::string& error);
bool FromJson(const nlohmann::ordered_json& j, BoxData& out, std::string& error);
bool FromJson(const nlohmann::ordered_json& j, GachaMultiBox& out, std::string& error);

namespace
{
// An authored object read member by member into a fresh record; `out` changes only on success.
template <class R, class F>
bool ReadObject(const nlohmann::ordered_json& j, const char* what, R& out, std::string& error, F readMembers)
{
    if (!j.is_object())
    {
        error = std::string(what) + " must be an object";
        return false;
    }
    // Reading into a fresh record also means that nothing of out's earlier content survives a
    // successful read.
    R value;
    if (!readMembers(value))
        return false;
    out = std::move(value);
    return true;
}
} // namespace

bool FromJson(const nlohmann::ordered_json& j, GachaItem& out, std::string& error)
{
    return ReadObject(j, "an entry", out, error,
                      [&](GachaItem& entry)
                      {
                          // A missing Item and a null one are treated alike: the entry is kept
                          // without a record. It still takes its share of the weights, and
                          // GachaBox yields no reward when it wins.
                          if (const auto item = j.find("Item"); item != j.end() && !item->is_null())
                          {
                              auto record = std::make_shared<Item>();
                              if (!FromJson(*item, *record, error))
                              {
                                  // The prefix tells the author of the data which member the inner
                                  // reader refused.
                                  error = "Item: " + error;
                                  return false;
                              }
                              entry.Item = std::move(record);
                          }
                          // Read as an int although the running sums are 64-bit. This keeps each
                          // authored weight within the bound that RollBelow's limit counts on.
                          int weight = 0;
                          if (!ReadJsonMember(j, "Weight", weight, error))
                              return false;
                          entry.Weight = weight;
                          return true;
                      });
}

bool FromJson(const nlohmann::ordered_json& j, BoxData& out, std::string& error)
{
    return ReadObject(j, "a box", out, error,
                      [&](BoxData& box)
                      {
                          // Reading stops at the first member that fails, so error describes that
                          // one.
                          return ReadJsonMember(j, "BoxUID", box.BoxUID, error) &&
                                 ReadJsonMember(j, "RewardsList", box.RewardsList, error);
                      });
}

bool FromJson(const nlohmann::ordered_json& j, GachaMultiBox& out, std::string& error)
{
    return ReadObject(j, "a bundle", out, error,
                      [&](GachaMultiBox& bundle)
                      {
                          return ReadJsonMember(j, "UID", bundle.UID, error) &&
                                 ReadJsonMember(j, "GachaBoxes", bundle.GachaBoxes, error);
                      });
}

bool FromJson(const nlohmann::ordered_json& j, GachaConfigSO& out, std::string& error)
{
    return ReadObject(j, "a reward table", out, error,
                      [&](GachaConfigSO& config)
                      {
                          return ReadJsonMember(j, "MultiBoxes", config.MultiBoxes, error) &&
                                 ReadJsonMember(j, "Boxes", config.Boxes, error);
                      });
}

void GachaConfigSO::OnEnable()
{
    // An empty list returns before Table is touched: Get keeps answering null, or from the index
    // of an earlier call.
    if (Boxes.empty())
    {
        Engine::Log::Error("GACHA boxes config is empty!");
        return;
    }
    // Starts a new index, so pointers that Get returned from the previous one are no longer valid.
    Table.emplace();
    // The first box of an identifier is kept and later duplicates are ignored, which agrees with
    // Gacha::FindBox. The index holds copies, so a change to Boxes reaches Get only after another
    // OnEnable.
    for (const BoxData& box : Boxes)
        Table->try_emplace(box.BoxUID, box);
}

const BoxData* GachaConfigSO::Get(const std::string& BoxUID) const
{
    if (!Table)
        return nullptr;
    const auto it = Table->find(BoxUID);
    return it == Table->end() ? nullptr : &it->second;
}

const GachaMultiBox* GachaConfigSO::GetMultiBox(const std::string& UID) const
{
    return GachaMultiBox::FindIn(MultiBoxes, UID);
}

} // namespace Corvant
