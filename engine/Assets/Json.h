#pragma once
// Reading outside bytes as JSON: a nesting-depth limit checked before parsing, no exceptions out,
// and a log line naming the source on anything malformed.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine
{

inline constexpr int DefaultJsonDepthLimit = 64;

// Parses text; on failure (empty, not JSON, too deep) logs "<what>: <reason>" and answers nullopt.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view what,
                                        int maxDepth = DefaultJsonDepthLimit);
std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string_view what,
                                                       int maxDepth = DefaultJsonDepthLimit);
// Nesting depth of arrays and objects outside strings; -1 when brackets are unbalanced.
int JsonNestingDepth(std::string_view text);
// Whole file as bytes; nullopt (logged, naming the path) when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

} // namespace Engine
