/*
 * Collects service records as JSON objects in memory and mirrors them to a file, one line per
 * record. Attach supplies the clock and the file path, and Append does the writing. The two
 * queries filter the records in memory and return copies.
 */
#include "engine/Platform/ServiceRecordLog.h"

#include <fstream>
#include <system_error>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Platform/Paths.h"

namespace Engine
{

void ServiceRecordLog::Attach(World& World)
{
    world_ = &World;
    const std::filesystem::path dir = Paths::DataDirectoryOf(World);
    if (!dir.empty())
        file_ = dir / FileName;
}

void ServiceRecordLog::Append(const std::string& Service, const std::string& Kind,
                              const nlohmann::ordered_json& Members)
{
    nlohmann::ordered_json record;
    record["service"] = Service;
    record["kind"] = Kind;
    record["time"] = world_ ? world_->GetTime().unscaledTime : 0.0;
    // A member named "service", "kind" or "time" would replace the value set above.
    if (Members.is_object())
        for (auto it = Members.begin(); it != Members.end(); ++it)
            record[it.key()] = it.value();
    // Stored before any file work, so a failed write loses nothing in memory.
    records_.push_back(record);
    // After one failed write the file is not tried again.
    if (file_.empty() || bWriteFailed_)
        return;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app);
    // The replace handler substitutes invalid UTF-8, on which dump would otherwise throw.
    out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // This catches a failed open as well as a failed write.
    if (!out)
    {
        bWriteFailed_ = true;
        Log::Error("Cannot write the service records to " + file_.string() + "; they stay in memory");
    }
}

std::vector<nlohmann::ordered_json> ServiceRecordLog::OfKind(const std::string& Kind) const
{
    std::vector<nlohmann::ordered_json> out;
    for (const auto& r : records_)
        if (r.value("kind", "") == Kind)
            out.push_back(r);
    return out;
}

std::vector<std::string> ServiceRecordLog::EventNames() const
{
    std::vector<std::string> out;
    for (const auto& r : records_)
        if (r.value("service", "") == "events" && r.value("kind", "") == "event")
            out.push_back(r.value("name", ""));
    return out;
}

} // namespace Engine
