/*
 * Feeds JSON text to the recipe parser and checks both the recipes that come out and the lines it
 * logs on the way. A member of the wrong type or name costs one log line and leaves the default in
 * place, while a text that is no recipe list at all logs an error. Numbers of the right type but
 * an absurd size are left to the synthesizer, so one test carries its recipe on into Generate. A
 * LogCapture has to exist before the parse whose messages it is to see.
 */
#include <gtest/gtest.h>

#include "engine/Audio/SynthLibrary.h"
#include "engine/Audio/SynthRecipeJson.h"
#include "engine/Audio/Synthesizer.h"
#include "engine/Core/Log.h"

using namespace Engine;

namespace
{

// Parses a text that should hold exactly one recipe. A wrong count is reported with the text, and
// an empty list gives a default recipe, since front() on it would be undefined and the caller
// carries on after the failure.
SynthRecipe ParseOne(const std::string& text)
{
    auto list = SynthRecipeJson::ParseList(text, "test.json");
    EXPECT_EQ(list.size(), 1u) << text;
    return list.empty() ? SynthRecipe{} : list.front();
}

TEST(SynthRecipeJsonTest, EveryStarterRecipeSurvivesARoundTrip)
{
    LogCapture log;
    for (const SynthRecipe& r : SynthLibrary::StarterRecipes())
    {
        // Goes through text rather than the JSON object, so number formatting is covered too: each
        // float must come back equal.
        const std::string text = SynthRecipeJson::ToJson(r).dump();
        EXPECT_EQ(ParseOne(text), r) << r.name;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SynthRecipeJsonTest, ReadsTheAuthoringShorthands)
{
    LogCapture log;
    const SynthRecipe r = ParseOne(R"({
        "name": "S_Blip", "peak": 0.5, "loop": true, "seed": 9,
        "tones": [{"wave": "triangle", "frequency": "A4", "endFrequency": 880, "sweep": "linear",
                   "attack": 0.01, "sustain": 0.3}],
        "sequence": {"bpm": 100, "bars": 2, "tracks": [{"instrument": {"wave": "square"},
                     "notes": [[0, 2, "C4"], [4, 1, 64, 0.5], {"step": 8, "note": "Bb3"}]}]}})");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(r.name, "S_Blip");
    EXPECT_TRUE(r.loop);
    EXPECT_EQ(r.seed, 9u);
    ASSERT_EQ(r.tones.size(), 1u);
    EXPECT_EQ(r.tones[0].wave, SynthWave::Triangle);
    EXPECT_FLOAT_EQ(r.tones[0].frequency, 440.0f);
    EXPECT_EQ(r.tones[0].sweep, SynthSweep::Linear);
    // The envelope members stand directly in the tone in JSON but land in its nested envelope.
    EXPECT_FLOAT_EQ(r.tones[0].envelope.sustain, 0.3f);
    EXPECT_FLOAT_EQ(r.tones[0].envelope.decay, SynthEnvelope{}.decay); // unset keeps its default
    ASSERT_EQ(r.sequence.tracks.size(), 1u);
    const auto& notes = r.sequence.tracks[0].notes;
    ASSERT_EQ(notes.size(), 3u);
    // C4 is MIDI note 60, and a velocity left out becomes 1.
    EXPECT_EQ(notes[0], (SynthNote{0, 2, 60, 1.0f}));
    EXPECT_EQ(notes[1], (SynthNote{4, 1, 64, 0.5f}));
    // The object form gives only step and note, so length and velocity default to 1. Bb3 is C3
    // (48) plus 10 semitones, 58.
    EXPECT_EQ(notes[2], (SynthNote{8, 1, 58, 1.0f}));
}

TEST(SynthRecipeJsonTest, BadMembersAreLoggedAndKeepTheirDefaults)
{
    struct Case
    {
        const char* json;
        const char* logLine;
    };
    // Each text has one fault, and the expected line gives the full path of the member, with array
    // indices.
    const Case cases[] = {
        {R"({"peak": "loud"})", "[Synth] test.json: peak must be a number, using the default"},
        {R"({"loop": 1})", "[Synth] test.json: loop must be true or false, using the default"},
        {R"({"seed": -4})",
         "[Synth] test.json: seed must be an integer from 0 to 4294967295, using the default"},
        {R"({"tones": [{"wave": "banjo"}]})", "[Synth] test.json: tones[0].wave must be one of sine, square, "
                                              "saw, triangle, noise, using the default"},
        {R"({"tones": [{"frequency": "H9"}]})", "[Synth] test.json: tones[0].frequency must be a MIDI note "
                                                "number or a name such as \"C4\", using the default"},
        {R"({"tones": 5})", "[Synth] test.json: tones must be an array, ignored"},
        {R"({"tones": [7]})", "[Synth] test.json: tones[0] must be an object (a tone), ignored"},
        {R"({"volum": 1})", "[Synth] test.json: unknown member 'volum'"},
        {R"({"sequence": {"tracks": [{"notes": [[1, 2]]}]}})",
         "[Synth] test.json: sequence.tracks[0].notes[0] must be [step, length, note] or [step, length, "
         "note, "
         "velocity], skipped"},
        {R"({"sequence": []})", "[Synth] test.json: sequence must be an object (a sequence), ignored"},
    };
    const SynthRecipe defaults;
    for (const Case& c : cases)
    {
        // A new capture for each case, so that a message from an earlier one cannot satisfy the
        // check.
        LogCapture log;
        const SynthRecipe r = ParseOne(c.json);
        EXPECT_TRUE(log.Contains(c.logLine))
            << c.json << "\n  got: " << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_EQ(r.peak, defaults.peak);
        EXPECT_EQ(r.loop, defaults.loop);
        EXPECT_EQ(r.seed, defaults.seed);
        // This holds whether the faulty tone was kept with defaults or dropped, as the loop then
        // has nothing to visit.
        for (const SynthTone& t : r.tones)
            EXPECT_EQ(t, SynthTone{}) << c.json;
        for (const SynthTrack& t : r.sequence.tracks)
            EXPECT_TRUE(t.notes.empty()) << c.json;
    }
}

TEST(SynthRecipeJsonTest, MalformedFilesGiveNoRecipesAndAnError)
{
    // Includes valid JSON of the wrong shape: a bare number, and a recipes member that is no
    // array.
    for (const char* text : {"", "not json", "[1, 2", "42", R"({"recipes": 3})"})
    {
        LogCapture log;
        const auto list = SynthRecipeJson::ParseList(text, "bad.json");
        EXPECT_EQ(log.ErrorCount(), 1u) << text;
        EXPECT_TRUE(list.empty() || list[0] == SynthRecipe{}) << text;
    }
    LogCapture log;
    // The brackets balance, so only the depth of 200 can be the reason for refusing this text.
    EXPECT_TRUE(
        SynthRecipeJson::ParseList(std::string(200, '[') + std::string(200, ']'), "deep.json").empty());
    EXPECT_TRUE(log.ContainsSubstring("deep.json: nesting deeper than"));
}

TEST(SynthRecipeJsonTest, ListsAndWrappedListsReadEveryRecipe)
{
    LogCapture log;
    EXPECT_EQ(SynthRecipeJson::ParseList(R"([{"name": "A"}, {"name": "B"}])", "l.json").size(), 2u);
    const auto wrapped =
        SynthRecipeJson::ParseList(R"({"recipes": [{"name": "A"}, {"name": "B"}, {}]})", "l.json");
    // The empty object counts as a recipe as well, made of defaults and without a warning.
    ASSERT_EQ(wrapped.size(), 3u);
    EXPECT_EQ(wrapped[1].name, "B");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SynthRecipeJsonTest, HostileValuesStillGenerateABoundedClip)
{
    LogCapture log;
    // Every value has the right type but most are far out of range. The step 2147483647 is the
    // largest 32-bit int, so adding even 1 to it would overflow.
    const SynthRecipe r = ParseOne(R"({"name": "Hostile", "length": 1e30, "peak": -1,
        "tones": [{"frequency": 1e9, "duration": -3, "duty": 0, "vibratoDepth": 1e6, "attack": 1e20}],
        "sequence": {"bpm": 1e-9, "bars": 100000, "stepsPerBeat": 0,
                     "tracks": [{"notes": [[-5, 0, 300], [2147483647, -1, -1, 9]]}]}})");
    auto clip = Synthesizer::Generate(r);
    EXPECT_LE(clip->Length(), Synthesizer::MaxLength);
    EXPECT_LE(clip->Peak(), 1.0f);
    EXPECT_TRUE(log.ContainsSubstring("[Synth] Hostile: length = 1e+30 out of range"));
    EXPECT_TRUE(
        log.ContainsSubstring("[Synth] Hostile: sequence.tracks[0].notes[1].step = 2147483647 out of range"));
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST(SynthRecipeJsonTest, NoteNames)
{
    struct Case
    {
        const char* name;
        int midi; // -1: not a note
    };
    // The number is (octave + 1) * 12 plus the semitone: F#3 is 48 + 6 = 54. G9 is the top at 127,
    // so G#9 (128) and C10 (132) are refused, and lower case is accepted.
    for (Case c :
         {Case{"C4", 60}, Case{"A4", 69}, Case{"F#3", 54}, Case{"Bb5", 82}, Case{"c-1", 0}, Case{"G9", 127},
          Case{"H4", -1}, Case{"C10", -1}, Case{"C", -1}, Case{"", -1}, Case{"C4x", -1}, Case{"G#9", -1}})
    {
        // -1 can stand for no note because the lowest valid result is 0, for C-1.
        const auto n = SynthRecipeJson::ParseNoteName(c.name);
        EXPECT_EQ(n.value_or(-1), c.midi) << c.name;
    }
}

} // namespace
