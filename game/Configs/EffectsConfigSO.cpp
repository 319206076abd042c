/*
 * Turns the effects file into checked rows, then into a table that answers look-ups by identifier.
 * FromJson passes each element of "Data" to ReadRow, which repairs or refuses it, and the rows
 * that come through go into Data. OnEnable then builds Table from Data, and Get reads only Table,
 * so a row added to Data later stays invisible until OnEnable runs again. The two hold the same
 * row objects.
 */
#include "game/Configs/EffectsConfigSO.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "game/Configs/ConfigReader.h"
#include "game/General/Constants/Constants.h"

namespace Nemora
{

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. FromJson only logs a listed identifier that has no row; it adds none in its place.
const std::vector<std::string>& EffectsConfigSO::RequiredUIDs()
{
    static const std::vector<std::string> uids = {Constants::Boosts::SPEED_UP,
                                                  Constants::Boosts::CAM_FOV,
                                                  Constants::Boosts::PICKUP_RADIUS,
                                                  Constants::Boosts::INVULNERABILITY,
                                                  Constants::Boosts::FREEZE,
                                                  Constants::Boosts::FREEZE_ALL,
                                                  "SpeedUpButton"};
    return uids;
}

bool EffectsConfigSO::IsKnownImpl(const std::string& ImplUID)
{
    for (const char* impl :
         {SPEED_MF, CAM_FOV_MF, PICKUP_RADIUS_MF, INVULNERABILITY, FREEZE, FREEZE_ALL_EXCEPT})
        if (ImplUID == impl)
            return true;
    return false;
}

// Decides whether ReadRow insists on a usable factor in FVals[0]. An implementation that scales by
// FVals[0] has to be listed here as well as in IsKnownImpl, or its factor goes unchecked.
bool EffectsConfigSO::IsMultiplier(const std::string& ImplUID)
{
    return ImplUID == SPEED_MF || ImplUID == CAM_FOV_MF || ImplUID == PICKUP_RADIUS_MF;
}

void EffectsConfigSO::OnEnable()
{
    // Replaces any earlier table with an empty one, so a repeated call rebuilds from Data instead
    // of reporting every row as a duplicate.
    Table.emplace();
    for (const auto& row : Data)
    {
        if (!row)
            continue;
        if (Table->count(row->UID) != 0)
        {
            Engine::Log::Error("Duplicated effects UID! " + row->UID);
            continue;
        }
        Table->emplace(row->UID, row);
    }
}

std::shared_ptr<const FEffect> EffectsConfigSO::Get(const std::string& UID) const
{
    // Table holds no value until OnEnable has run, so it must be tested before the find.
    if (UID.empty() || !Table)
        return nullptr;
    const auto it = Table->find(UID);
    return it == Table->end() ? nullptr : it->second;
}

namespace
{
std::shared_ptr<FEffect> ReadRow(const ConfigReader& r)
{
    if (!r.IsObject())
        return nullptr;
    auto row = std::make_shared<FEffect>();
    // A row nobody can apply, or that no implementation runs, is left out whole.
    const auto uid = r.RequiredText("UID", "nothing (row left out)");
    // ImplUID is asked for only once the UID is usable, so a row lacking both is reported for the
    // UID alone.
    const auto impl = uid ? r.RequiredText("ImplUID", "nothing (row left out)") : std::nullopt;
    if (!uid || !impl)
        return nullptr;
    row->UID = *uid;
    row->ImplUID = *impl;
    // This test comes before the pairing below, so a boost's row with an unknown implementation is
    // dropped, while one with a known but wrong implementation is corrected and kept.
    if (!EffectsConfigSO::IsKnownImpl(row->ImplUID))
    {
        r.Problem("ImplUID", "names no effect implementation: \"" + row->ImplUID + "\"",
                  "nothing (row left out)");
        return nullptr;
    }
    // A boost's row must run the effect its icon and its name promise.
    if (const auto paired = Constants::GetBoostImplUID(row->UID); paired && *paired != row->ImplUID)
    {
        r.Problem("ImplUID", "\"" + row->UID + "\" runs \"" + *paired + "\", not \"" + row->ImplUID + "\"",
                  "\"" + *paired + "\"");
        // Has to happen before the multiplier test further down, which must judge the
        // implementation that will really run.
        row->ImplUID = *paired;
    }
    row->bTicking = r.Bool("bTicking", false);
    row->Duration =
        r.Float("Duration", EffectsConfigSO::SafeDuration, 0.0f, EffectsConfigSO::MaxDuration, true);
    row->bUnique = r.Bool("bUnique", false);
    if (row->UID == Constants::Boosts::INVULNERABILITY && !row->bUnique)
    {
        r.Problem("bUnique", "\"Invulnerability\" must be unique (the head has one flag and one visual)",
                  "true");
        row->bUnique = true;
    }

    if (const nlohmann::json* fvals = r.Array("FVals", false))
        for (std::size_t i = 0; i < fvals->size(); ++i)
        {
            const nlohmann::json& v = (*fvals)[i];
            if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 1e9)
            {
                r.Problem(fmt::format("FVals[{}]", i), "expected a finite number, got " + v.dump(), "0");
                // A bad parameter becomes 0 instead of being skipped, because parameters are found
                // by position: [2, "x", 5] is kept as [2, 0, 5].
                row->FVals.push_back(0.0f);
                continue;
            }
            row->FVals.push_back(v.get<float>());
        }
    // Runs after the list is filled, so it also catches a factor that was just replaced: ["x"]
    // first becomes [0], which is not above 0, and ends as [1].
    if (EffectsConfigSO::IsMultiplier(row->ImplUID))
    {
        if (row->FVals.empty())
        {
            r.Problem("FVals", "a multiplier needs its factor as FVals[0]", "1 (no change)");
            row->FVals.push_back(1.0f);
        }
        else if (!(row->FVals[0] > 0.0f) || row->FVals[0] > EffectsConfigSO::MaxFactor)
        {
            r.Problem("FVals[0]",
                      fmt::format("a factor must lie in (0, {}], got {}", EffectsConfigSO::MaxFactor,
                                  row->FVals[0]),
                      "1 (no change)");
            row->FVals[0] = 1.0f;
        }
    }
    if (r.Has("SVals"))
        row->SVals = r.Strings("SVals");
    return row;
}
} // namespace

std::shared_ptr<EffectsConfigSO> EffectsConfigSO::FromJson(const nlohmann::json& json,
                                                           const std::string& file)
{
    auto so = std::make_shared<EffectsConfigSO>();
    const ConfigReader r(json, file);
    if (const nlohmann::json* rows = r.Array("Data"))
    {
        if (rows->empty())
            r.Problem("Data", "lists no effect", "an empty table (no effect applies)");
        for (std::size_t i = 0; i < rows->size(); ++i)
            if (auto row = ReadRow(r.Element((*rows)[i], "Data", i)))
                so->Data.push_back(std::move(row));
    }
    // The table must exist before the check below, since Get answers null for everything without
    // it.
    so->OnEnable();
    for (const std::string& uid : RequiredUIDs())
        if (!so->Get(uid))
            Engine::Log::Error(fmt::format("[Configs] {}: Data: no row \"{}\"; applying \"{}\" does nothing",
                                           file, uid, uid));
    return so;
}

} // namespace Nemora
