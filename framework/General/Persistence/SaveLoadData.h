#pragma once
// Reads the built-in text resources (the language files) registered with the world's assets.

#include <optional>
#include <string>

#include "engine/Assets/Json.h"
#include "engine/Core/Log.h"
#include "framework/General/Persistence/RecordJson.h"

namespace Corvant
{

class SaveLoadData
{
  public:
    // The text of the built-in text resource `name`; none (silently) when there is no such resource.
    static std::optional<std::string> LoadTextFileFromRes(const std::string& name);

    // The resource's text parsed as JSON into T. None, silently, when the resource is missing or its
    // text empty; none with an error line naming the resource when it does not parse (depth-limited)
    // or does not have T's shape.
    template <class T> static std::optional<T> LoadObjectFromJSONRes(const std::string& name)
    {
        std::optional<std::string> text = LoadTextFileFromRes(name);
        if (!text || text->empty())
            return std::nullopt;
        std::optional<nlohmann::ordered_json> json = Engine::ParseOrderedJson(*text, ResourceLabel(name));
        if (!json)
            return std::nullopt;
        T value{};
        std::string error;
        if (!RecordJson<T>::Read(*json, value, error))
        {
            Engine::Log::Error(ResourceLabel(name) + ": " + error);
            return std::nullopt;
        }
        return value;
    }

  private:
    static std::string ResourceLabel(const std::string& name);
};

} // namespace Corvant
