#pragma once
// Fixture for the configuration tests: a fresh world whose asset root is either the source tree's
// assets folder or a scratch folder the test fills with its own files, with the configuration
// assets registered.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/Configs.h"
#include "tests/engine/EngineTestUtil.h"

namespace NemoraTest
{

inline std::filesystem::path SourceAssets()
{
    return (std::filesystem::path(__FILE__).parent_path() / "../../../assets").lexically_normal();
}

inline nlohmann::json Json(const char* text)
{
    return nlohmann::json::parse(text);
}

// The object `base` with one member set to the JSON text `value`, or removed when `value` is null.
inline nlohmann::json WithMember(const char* base, const char* member, const char* value)
{
    nlohmann::json j = Json(base);
    if (value)
        j[member] = nlohmann::json::parse(value);
    else
        j.erase(member);
    return j;
}
inline std::string Shown(const char* member, const char* value)
{
    return std::string(member) + " = " + (value ? value : "(missing)");
}

class ConfigTest : public EngineTest::WorldTest
{
  protected:
    ConfigTest() { UseRoot(SourceAssets()); }
    ~ConfigTest() override
    {
        if (!scratch_.empty())
            std::filesystem::remove_all(scratch_);
    }

    void UseRoot(const std::filesystem::path& root)
    {
        world->GetService<Engine::Assets>() = Engine::Assets();
        world->GetService<Engine::Assets>().SetRoot(root);
        Nemora::RegisterConfigAssets(world->GetService<Engine::Assets>(), Nemora::ConfigArtOptions{false});
    }

    // A scratch asset root holding a copy of the shipped files; Write and Remove then change it.
    void UseScratchCopy()
    {
        scratch_ = std::filesystem::temp_directory_path() /
                   ("nemora_cfg_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(scratch_);
        std::filesystem::copy(SourceAssets(), scratch_, std::filesystem::copy_options::recursive);
        UseRoot(scratch_);
    }
    void Write(const std::string& relative, const std::string& text)
    {
        std::ofstream(scratch_ / relative, std::ios::binary) << text;
    }
    void Remove(const std::string& relative) { std::filesystem::remove(scratch_ / relative); }

    // A configuration holder made from its template.
    Nemora::Configs* Holder()
    {
        Engine::GameObject* go = world->GetService<Engine::Assets>().Instantiate(Nemora::ConfigAssets::ConfigsPrefab);
        return go ? go->GetComponent<Nemora::Configs>() : nullptr;
    }

  private:
    std::filesystem::path scratch_;
};

} // namespace NemoraTest
