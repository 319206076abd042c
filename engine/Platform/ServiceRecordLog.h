#pragma once
// What the local stand-ins of the analytics and attribution services would have sent: every
// event, profile attribute, revenue report, flush and attribution call, in order, each a JSON
// object with its service, kind, the frame time and its parameters. Kept in memory (Records) and
// appended as one line each to "analytics.jsonl" in the world's data directory, so a person can
// read it; a world whose store is in memory writes no file. A world service. A file that cannot be
// written is logged once and the records stay in memory.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine
{

class World;

class ServiceRecordLog
{
public:
    static constexpr const char* FileName = "analytics.jsonl";

    void Attach(World& World);
    // Adds "service", "kind" and "time" in front of the given members and writes the line.
    void Append(const std::string& Service, const std::string& Kind, const nlohmann::ordered_json& Members);
    const std::vector<nlohmann::ordered_json>& Records() const { return records_; }
    // The records of one kind ("event", "flush", "revenue", "profile", ...), in order.
    std::vector<nlohmann::ordered_json> OfKind(const std::string& Kind) const;
    // The names of the event-analytics service's events, in order.
    std::vector<std::string> EventNames() const;
    // Where the lines go; empty writes none (tests with a store in memory).
    void SetFile(std::filesystem::path File) { file_ = std::move(File); }
    const std::filesystem::path& File() const { return file_; }

private:
    World* world_ = nullptr;
    std::filesystem::path file_;
    std::vector<nlohmann::ordered_json> records_;
    bool bWriteFailed_ = false;
};

} // namespace Engine
