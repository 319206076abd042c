/*
 * Reads playground settings from JSON, starting from one good text and breaking a single member or
 * curve at a time. Each broken input must leave a message that names the member, put a safe value
 * in its place and let the rest of the text be read. The safe values are those of
 * default-constructed objects, which several tests build for comparison. The last two tests skip
 * JSON and set the curves directly, to check the limits and the rounding applied to what a curve
 * returns.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/Configs/ConfigReader.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/Configs/WormPointsSO.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/game/Configs/ConfigTestUtil.h"

namespace
{
using Nemora::PlaygroundConfigSO;
using Nemora::WormPointsSO;
using NemoraTest::Json;

// Some keys here leave out one or both tangents, and the first test expects no complaint, so
// tangents are optional while Time and Value are not. The numbers differ from the safe ones, for
// example a WormCount of 12 against 1, so a test can tell a value that was read from one that was
// replaced.
const char* Good = R"({
  "AvailableBGs": ["Meadow", "Sand"], "InitialWormLength": 8, "WormCount": 12,
  "InitialRoomScoreRange": [0, 2500], "NewAIRespawnScoreRange": [10, 1500], "NewAINearThePlayerScoreChance": 25,
  "WormPointsConfig": {
    "Length": {"Keys": [{"Time": 0, "Value": 8, "InTangent": 0, "OutTangent": 0.01}, {"Time": 1000, "Value": 20}]},
    "Scale": {"Keys": [{"Time": 0, "Value": 1}]},
    "RotationSpeed": {"Keys": [{"Time": 0, "Value": 6}]},
    "CameraFOV": {"Keys": [{"Time": 0, "Value": 30}, {"Time": 100, "Value": 60, "InTangent": 0.3}]}},
  "ArenaSize": [220, 220]})";

class PlaygroundConfigSOTest : public EngineTest::WorldTest
{
};

TEST_F(PlaygroundConfigSOTest, ReadsAGoodFileWithoutComplaint)
{
    const auto so = PlaygroundConfigSO::FromJson(Json(Good), "Play.json");
    EXPECT_EQ(log.ErrorCount(), 0u);
    EXPECT_TRUE(log.Texts(Engine::LogLevel::Warning).empty());
    EXPECT_EQ(so->AvailableBGs, (std::vector<std::string>{"Meadow", "Sand"}));
    EXPECT_EQ(so->InitialWormLength, 8);
    EXPECT_EQ(so->WormCount, 12);
    EXPECT_EQ(so->InitialRoomScoreRange, glm::ivec2(0, 2500));
    EXPECT_EQ(so->NewAIRespawnScoreRange, glm::ivec2(10, 1500));
    EXPECT_EQ(so->NewAINearThePlayerScoreChance, 25);
    EXPECT_EQ(so->ArenaSize, Engine::Vector2(220.0f, 220.0f));
    EXPECT_EQ(so->WormPointsConfig->GetLength(0), 8);
    // The last Length key lies at 1000, so a score of 5000 shows that the curve holds its last
    // value, 20, beyond its end.
    EXPECT_EQ(so->WormPointsConfig->GetLength(5000), 20);
    EXPECT_FLOAT_EQ(so->WormPointsConfig->GetCamFOV(100), 60.0f);
}

// Each case breaks one member of the good file; the log names the file and the member, and the
// member takes its safe value while the rest of the file is still read.
TEST_F(PlaygroundConfigSOTest, EveryBadMemberIsLoggedAndReplacedBySafeValue)
{
    struct Case
    {
        const char* member;
        const char* value; // JSON text, or null to remove the member
        const char* logged;
        // Each check sees the whole record, so a case can test a plain number, a list or a value
        // computed from a curve.
        std::function<bool(const PlaygroundConfigSO&)> check;
    };
    // A default record holds the safe values. The ArenaSize case compares with it instead of
    // repeating the numbers; its lambda captures by reference, which is fine as it runs only
    // inside this test.
    const PlaygroundConfigSO safe;
    // A fault is repaired as narrowly as possible. The list ["Sand", 7, ""] keeps "Sand" and falls
    // back to "Meadow" only if nothing usable is left. An arena of [220, 180] shrinks to its
    // smaller side, 180, while [40, 40] is out of range and gives way to the default. A count of 0
    // or -3 becomes 1, the lowest allowed.
    const Case cases[] = {
        {"WormCount", "0", "Play.json: WormCount: must lie in [1, 256], got 0; using 1",
         [](auto& s) { return s.WormCount == 1; }},
        {"WormCount", "-3", "Play.json: WormCount:", [](auto& s) { return s.WormCount == 1; }},
        {"WormCount", "\"many\"", "WormCount: expected a whole number",
         [](auto& s) { return s.WormCount == 1; }},
        {"WormCount", "12.5", "WormCount: expected a whole number", [](auto& s) { return s.WormCount == 1; }},
        {"WormCount", nullptr, "Play.json: WormCount: missing; using 1",
         [](auto& s) { return s.WormCount == 1; }},
        {"InitialWormLength", "-1", "InitialWormLength:", [](auto& s) { return s.InitialWormLength == 0; }},
        {"InitialRoomScoreRange", "[50, 10]", "InitialRoomScoreRange: must satisfy",
         [](auto& s) { return s.InitialRoomScoreRange == glm::ivec2(0, 0); }},
        {"InitialRoomScoreRange", "[-5, 10]",
         "InitialRoomScoreRange:", [](auto& s) { return s.InitialRoomScoreRange == glm::ivec2(0, 0); }},
        {"NewAIRespawnScoreRange", "[1, 2, 3]", "NewAIRespawnScoreRange: expected [x, y]",
         [](auto& s) { return s.NewAIRespawnScoreRange == glm::ivec2(0, 0); }},
        {"NewAINearThePlayerScoreChance", "101",
         "NewAINearThePlayerScoreChance:", [](auto& s) { return s.NewAINearThePlayerScoreChance == 30; }},
        {"AvailableBGs", "[]", "AvailableBGs: lists no background",
         [](auto& s) { return s.AvailableBGs == std::vector<std::string>{"Meadow"}; }},
        {"AvailableBGs", "[\"Sand\", 7, \"\"]", "AvailableBGs[1]",
         [](auto& s) { return s.AvailableBGs == std::vector<std::string>{"Sand"}; }},
        {"AvailableBGs", "\"Sand\"", "AvailableBGs: expected a list",
         [](auto& s) { return s.AvailableBGs == std::vector<std::string>{"Meadow"}; }},
        {"ArenaSize", "[220, 180]", "ArenaSize: must be a square, got [220, 180]; using [180, 180]",
         [](auto& s) { return s.ArenaSize == Engine::Vector2(180.0f); }},
        {"ArenaSize", "[40, 40]", "ArenaSize: both must lie in [100, 5000]",
         [&](auto& s) { return s.ArenaSize == safe.ArenaSize; }},
        {"WormPointsConfig", "7", "Play.json: WormPointsConfig: expected a JSON object",
         [](auto& s) { return s.WormPointsConfig->GetLength(100000) == 8; }},
    };
    for (const Case& c : cases)
    {
        log.Clear();
        // Every case starts again from the good text, so faults never add up from one case to the
        // next.
        const nlohmann::json j = NemoraTest::WithMember(Good, c.member, c.value);
        const auto so = PlaygroundConfigSO::FromJson(j, "Play.json");
        EXPECT_TRUE(log.ContainsSubstring(c.logged)) << NemoraTest::Shown(c.member, c.value);
        EXPECT_TRUE(c.check(*so)) << NemoraTest::Shown(c.member, c.value);
        // The other members are untouched.
        if (std::string(c.member) != "WormCount")
        {
            EXPECT_EQ(so->WormCount, 12) << c.member;
        }
    }
}

TEST_F(PlaygroundConfigSOTest, ANonObjectFileGivesAPlayableSafeRecord)
{
    // All four are valid JSON, so parsing succeeds and it is FromJson that has to turn them down,
    // including null.
    for (const char* text : {"[]", "42", "\"text\"", "null"})
    {
        log.Clear();
        const auto so = PlaygroundConfigSO::FromJson(nlohmann::json::parse(text), "Play.json");
        EXPECT_TRUE(log.ContainsSubstring("[Configs] Play.json: expected a JSON object")) << text;
        // With nothing read, the record must still be playable: at least one worm, some background
        // and a square arena.
        EXPECT_EQ(so->WormCount, 1);
        EXPECT_FALSE(so->AvailableBGs.empty());
        EXPECT_EQ(so->ArenaSize.x, so->ArenaSize.y);
    }
}

TEST_F(PlaygroundConfigSOTest, BadCurvesKeepTheirSafeFlatCurveAndTheOthersAreRead)
{
    struct Case
    {
        const char* curve;
        const char* value;
        const char* logged;
    };
    // The value 1e300 is a finite double, so it gets through the JSON parser, but it lies far
    // beyond the largest float, about 3.4e38. A Scale of 0 is refused although a Length of 0 lies
    // within its range.
    const Case cases[] = {
        {"Length", R"({"Keys": []})", "WormPointsConfig.Length.Keys: has no keys"},
        {"Length", R"({"Keys": [{"Time": 0}]})",
         "WormPointsConfig.Length.Keys[0].Value: expected a finite number"},
        {"Length", R"({"Keys": [{"Time": "0", "Value": 3}]})", "Length.Keys[0].Time"},
        {"Length", R"({"Keys": [{"Time": 0, "Value": -4}]})", "Length.Keys[0].Value: must lie in [0, 2000]"},
        {"Scale", R"({"Keys": [{"Time": 0, "Value": 0}]})", "Scale.Keys[0].Value: must lie in"},
        {"RotationSpeed", R"({"Keys": [{"Time": 0, "Value": 1, "OutTangent": 1e300}]})",
         "RotationSpeed.Keys[0].OutTangent"},
        {"CameraFOV", R"({"Keys": 5})", "CameraFOV.Keys: expected a list"},
        {"CameraFOV", R"([1, 2])", "WormPointsConfig.CameraFOV: expected a JSON object"},
    };
    // Supplies the flat curves that a broken one must fall back to. Both sides evaluate the same
    // safe curve, so exact comparison of floats is right here.
    const WormPointsSO safe;
    for (const Case& c : cases)
    {
        log.Clear();
        nlohmann::json j = Json(Good);
        // Replaces one curve inside the nested object and leaves its three neighbours good.
        j["WormPointsConfig"][c.curve] = nlohmann::json::parse(c.value);
        const auto so = PlaygroundConfigSO::FromJson(j, "Play.json");
        EXPECT_TRUE(log.ContainsSubstring(c.logged)) << c.curve << " " << c.value;
        const WormPointsSO& w = *so->WormPointsConfig;
        const std::string curve = c.curve;
        // The good curves change with the score, so comparing at the start, in the middle and far
        // out would show a bad curve that was partly taken over.
        for (int score : {0, 500, 100000})
        {
            // The last branch catches every other name, so a case for a new curve needs a branch
            // of its own or it would be compared as CameraFOV.
            const bool same = curve == "Length"  ? w.GetLength(score) == safe.GetLength(score)
                              : curve == "Scale" ? w.GetScale(score) == safe.GetScale(score)
                              : curve == "RotationSpeed"
                                  ? w.GetRotationSpeed(score) == safe.GetRotationSpeed(score)
                                  : w.GetCamFOV(score) == safe.GetCamFOV(score);
            EXPECT_TRUE(same) << curve << " at " << score;
        }
        // Proves the neighbours were read by looking at a curve the case didn't break: CameraFOV
        // reaches 60 at 100, or, when CameraFOV is the broken one, Length gives 20.
        if (curve != "CameraFOV")
        {
            EXPECT_FLOAT_EQ(w.GetCamFOV(100), 60.0f) << "the other curves are still read";
        }
        else
        {
            EXPECT_EQ(w.GetLength(5000), 20);
        }
    }
}

TEST_F(PlaygroundConfigSOTest, GrowthValuesStayInTheirRangesEvenWhenACurveOvershoots)
{
    WormPointsSO w;
    // A steep tangent makes the Hermite segment dive below zero and rise far above the keys.
    w.Length = Nemora::AnimationCurve({{0, 0, -50, -50}, {10, 1, 0, 0}});
    // With the tangents scaled by the segment's length of 10, a score of 3 would give a scale of
    // about -7 here and a field of view of about 905 on the next curve. The getters, not the
    // curves, must hold the limits.
    w.Scale = Nemora::AnimationCurve({{0, 0.1f, -5, -5}, {10, 0.1f, 0, 0}});
    w.CameraFOV = Nemora::AnimationCurve({{0, 170, 500, 500}, {10, 170, 0, 0}});
    for (int score = 0; score <= 10; ++score)
    {
        EXPECT_GE(w.GetLength(score), 0);
        EXPECT_GE(w.GetScale(score), WormPointsSO::MinScale);
        EXPECT_LE(w.GetCamFOV(score), WormPointsSO::MaxCamFOV);
    }
}

TEST_F(PlaygroundConfigSOTest, LengthRoundsHalfToEven)
{
    WormPointsSO w;
    // Each key lies on a tested score, so the curve returns exactly 2.5, 3.5 and 4.5, which a
    // float holds without error. Rounding halves upwards would give 3, 4 and 5 instead of 2, 4 and
    // 4.
    w.Length = Nemora::AnimationCurve({{0, 2.5f, 1, 1}, {1, 3.5f, 1, 1}, {2, 4.5f, 1, 1}});
    EXPECT_EQ(w.GetLength(0), 2);
    EXPECT_EQ(w.GetLength(1), 4);
    EXPECT_EQ(w.GetLength(2), 4);
}

} // namespace
