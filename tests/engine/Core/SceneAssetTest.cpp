/*
 * Covers scene switching, the asset service and JSON parsing, with much of it about bad input,
 * which is answered with false, null or none and a logged error. Scenes are registered as builder
 * functions under a name, assets under an address, and both are asked for by that key. The file
 * tests write to a temporary folder, make it the asset root and then load through the service, so
 * the order of those steps matters.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Assets/Assets.h"
#include "engine/Assets/Json.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Engine;
using EngineTest::Recorder;

namespace
{
class SceneTest : public EngineTest::WorldTest
{
protected:
    std::vector<std::string> j;
    void SetUp() override
    {
        // The builder receives the world to fill. Its Recorder writes to the fixture's journal,
        // which shows when each scene is built and torn down.
        world->GetScenes().Register("One", [this](World& w) {
            w.CreateGameObject("one")->AddComponent<Recorder>(&j, "One");
        });
        world->GetScenes().Register("Two", [this](World& w) {
            w.CreateGameObject("two")->AddComponent<Recorder>(&j, "Two");
        });
    }
};
} // namespace

TEST_F(SceneTest, SwitchHappensAtTheEndOfTheFrameAndKeepsKeptRoots)
{
    // Builds the scene inside the call, without waiting for a frame, unlike Load further down.
    ASSERT_TRUE(world->LoadSceneNow("One"));
    GameObject* kept = world->CreateGameObject("kept");
    kept->AddComponent<Recorder>(&j, "Kept");
    world->KeepAcrossScenes(kept);
    Tick(4);
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 4 * Dt, 1e-6);
    // Cleared so that the entries found later stem from the switch and not from the first scene.
    j.clear();
    // Just records the request: the old scene keeps its name and objects until the frame run by
    // Tick ends.
    ASSERT_TRUE(world->GetScenes().Load("Two"));
    EXPECT_EQ(world->GetScenes().ActiveSceneName(), "One");
    EXPECT_NE(world->FindByName("one"), nullptr);
    Tick();
    EXPECT_EQ(world->GetScenes().ActiveSceneName(), "Two");
    EXPECT_EQ(world->FindByName("one"), nullptr);
    EXPECT_NE(world->FindByName("kept"), nullptr);
    EXPECT_NE(std::find(j.begin(), j.end(), "One.OnDestroy"), j.end());
    EXPECT_EQ(std::find(j.begin(), j.end(), "Kept.OnDestroy"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "Two.Awake"), j.end());
    // The switch comes at the end of the frame, so the time since loading is 0 again, after 4/64 s
    // before it.
    EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.0f);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndRefused)
{
    EXPECT_FALSE(world->GetScenes().Load("Nowhere"));
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded because it is not registered"));
    // A name from outside never puts control bytes (a terminal's escapes) on the log.
    EXPECT_FALSE(world->GetScenes().Load("Red\x1b[31m\nline"));
    // Each control byte is spelled out as a backslash, x and two hex digits, so the line break
    // becomes \x0a. The backslashes are doubled here just for the C++ literal.
    EXPECT_TRUE(log.Contains("Scene 'Red\\x1b[31m\\x0aline' couldn't be loaded because it is not registered"));
    Tick();
    EXPECT_EQ(world->GetScenes().ActiveSceneName(), "");
}

namespace
{
class AssetTest : public EngineTest::WorldTest
{
};
} // namespace

TEST_F(AssetTest, MissingAddressOrWrongTypeAnswersNoneAndLogs)
{
    EXPECT_EQ(world->GetService<Engine::Assets>().Load<int>("Assets/Nope.prefab"), nullptr);
    EXPECT_TRUE(log.Contains("[Assets] No asset at address 'Assets/Nope.prefab'"));
    world->GetService<Engine::Assets>().RegisterValue<int>("Assets/N", std::make_shared<int>(1));
    EXPECT_EQ(world->GetService<Engine::Assets>().Load<float>("Assets/N"), nullptr);
    EXPECT_EQ(world->GetService<Engine::Assets>().Instantiate("Assets/Nope.prefab"), nullptr);
    // One error each for the missing address, the wrong type and the failed Instantiate.
    EXPECT_EQ(log.ErrorCount(), 3u);
}

TEST_F(AssetTest, LoadsOnceUntilReleased)
{
    int loads = 0;
    // Returns the number of times it has run, so the loaded value tells a fresh load from a kept
    // one: 1, 1 again, then 2 after Release.
    world->GetService<Engine::Assets>().Register<int>("Assets/Counted", [&] { return std::make_shared<int>(++loads); });
    EXPECT_EQ(*world->GetService<Engine::Assets>().Load<int>("Assets/Counted"), 1);
    EXPECT_EQ(*world->GetService<Engine::Assets>().Load<int>("Assets/Counted"), 1);
    world->GetService<Engine::Assets>().Release("Assets/Counted");
    EXPECT_EQ(*world->GetService<Engine::Assets>().Load<int>("Assets/Counted"), 2);
}

TEST_F(AssetTest, InstantiateByAddressBuildsTheTemplate)
{
    world->GetService<Engine::Assets>().RegisterPrefab("Assets/Test/Box.prefab", "Box", [](GameObject& root) {
        // Called without naming a world. The lid is made a child of the root, which is how Find
        // reaches it in the built object.
        CreateGameObject("Lid", &root.transform());
    });
    GameObject* a = Instantiate("Assets/Test/Box.prefab");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "Box");
    EXPECT_NE(a->transform().Find("Lid"), nullptr);
}

TEST_F(AssetTest, TextFilesComeFromTheRoot)
{
    const auto dir = std::filesystem::temp_directory_path() / "nemora-asset-test";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is loaded.
    std::ofstream(dir / "hello.json") << "{\"a\": 1}";
    world->GetService<Engine::Assets>().SetRoot(dir);
    world->GetService<Engine::Assets>().RegisterTextFile("Locale_xx", "hello.json");
    // Registering a file that does not exist is accepted; the failure shows when it is loaded.
    world->GetService<Engine::Assets>().RegisterTextFile("Locale_missing", "missing.json");
    auto t = world->GetService<Engine::Assets>().Load<TextAsset>("Locale_xx");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "{\"a\": 1}");
    EXPECT_EQ(world->GetService<Engine::Assets>().Load<TextAsset>("Locale_missing"), nullptr);
    std::filesystem::remove_all(dir);
}

TEST(JsonTest, BadInputIsLoggedAndAnsweredWithNone)
{
    LogCapture log;
    // Its brackets match, so it is refused for its depth of 100 and not for its syntax.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    for (const std::string& bad : {std::string(""), std::string("   "), std::string("{\"a\":"), std::string("nope"), deep,
                                   std::string("]]")})
    {
        log.Clear();
        EXPECT_FALSE(ParseJson(bad, "test.json").has_value()) << bad;
        EXPECT_EQ(log.ErrorCount(), 1u) << bad;
        EXPECT_TRUE(log.ContainsSubstring("test.json: ")) << bad;
    }
    // The limit here is 2. Brackets inside a string do not count, so this text is just one level
    // deep and passes.
    EXPECT_TRUE(ParseJson("{\"s\": \"[[[[\"}", "ok.json", 2).has_value());
    // Outer array, object and inner array make three levels.
    EXPECT_EQ(JsonNestingDepth("[{\"a\":[1]}]"), 3);
}

namespace
{
struct SpeedRecord
{
    float speed = 0.0f;
};
std::shared_ptr<SpeedRecord> ParseSpeed(const nlohmann::json& j, const std::string& what)
{
    // The order matters: contains is asked before the const operator[], which must not be used
    // with a key that is absent.
    if (!j.is_object() || !j.contains("speed") || !j["speed"].is_number())
    {
        Log::Error(what + ": field 'speed' must be a number");
        // Null reports the bad shape to the caller; the message puts what in front of the field's
        // name.
        return nullptr;
    }
    return std::make_shared<SpeedRecord>(SpeedRecord{j["speed"].get<float>()});
}
} // namespace

TEST_F(AssetTest, JsonRecordsAnswerNoneForEveryKindOfBadFile)
{
    const auto dir = std::filesystem::temp_directory_path() / "nemora-record-test";
    std::filesystem::create_directories(dir);
    world->GetService<Engine::Assets>().SetRoot(dir);
    struct Case
    {
        const char* file;
        const char* content; // nullptr: the file does not exist
        bool loads;
    };
    const std::string deep = std::string(80, '[') + std::string(80, ']');
    // Each bad row fails for its own reason: no file, no content, text that is not JSON, 80 nested
    // levels, and valid JSON with a string where a number belongs. The last one gets as far as
    // ParseSpeed.
    const Case cases[] = {{"good.json", "{\"speed\": 2.5}", true},
                          {"missing.json", nullptr, false},
                          {"empty.json", "", false},
                          {"notjson.json", "speed = 2", false},
                          {"deep.json", deep.c_str(), false},
                          {"shape.json", "{\"speed\": \"fast\"}", false}};
    for (const Case& c : cases)
    {
        if (c.content)
            std::ofstream(dir / c.file) << c.content;
        world->GetService<Engine::Assets>().RegisterJsonRecord<SpeedRecord>(std::string("Cfg/") + c.file, c.file, ParseSpeed);
        // Cleared after registering, so the errors counted below come from the load itself.
        log.Clear();
        auto r = world->GetService<Engine::Assets>().Load<SpeedRecord>(std::string("Cfg/") + c.file);
        EXPECT_EQ(r != nullptr, c.loads) << c.file;
        if (c.loads)
            EXPECT_FLOAT_EQ(r->speed, 2.5f);
        else
            EXPECT_GE(log.ErrorCount(), 1u) << c.file;
    }
    std::filesystem::remove_all(dir);
}
