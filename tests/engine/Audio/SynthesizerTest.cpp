/*
 * Renders recipes into clips and measures the samples (length, peak, zero crossings, size of
 * steps) instead of comparing them with stored audio. The helpers build a recipe of one flat tone,
 * so that a test can vary a single property and know what caused the result. Generate replaces
 * out-of-range values and logs them before it renders, Sanitize does the same to a recipe in
 * place, and LengthOf answers without logging. Tests that need only lengths or names switch the
 * samples off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Assets/Assets.h"
#include "engine/Audio/SynthLibrary.h"
#include "engine/Audio/Synthesizer.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Engine;

namespace
{

// The sample rate that Generate uses by default. One over it, the time of a single sample, is the
// tolerance for lengths, since a clip has a whole number of frames.
constexpr int Rate = 44100;

// Wraps one tone in a recipe of peak 1. Generate scales the loudest sample to the peak, so tests
// can compare levels with absolute numbers.
SynthRecipe OneTone(SynthTone t, std::string name = "Tone")
{
    SynthRecipe r;
    r.name = std::move(name);
    r.peak = 1.0f;
    r.tones.push_back(t);
    return r;
}

// A tone of constant loudness: no attack, decay or release, and full sustain, so the envelope does
// not disturb what is measured.
SynthTone Plain(SynthWave wave, float frequency, float duration)
{
    SynthTone t;
    t.wave = wave;
    t.frequency = frequency;
    t.duration = duration;
    t.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    return t;
}

// Upward zero crossings in [from, to) seconds: the frequency of a tone, cycles per window.
int Crossings(const AudioClip& c, float from, float to)
{
    int n = 0;
    const auto a = static_cast<std::size_t>(from * c.Frequency()),
               b = static_cast<std::size_t>(to * c.Frequency());
    // A crossing is a negative sample followed by one that is zero or above, so a sample of
    // exactly zero is counted once. The rise at the very start of a clip has no sample before it
    // and is missed, which is one reason why callers allow a difference of 2.
    for (std::size_t i = a + 1; i < b && i < c.Frames(); ++i)
        n += c.SampleAt(i - 1, 0) < 0.0f && c.SampleAt(i, 0) >= 0.0f;
    return n;
}

// Largest jump between neighbouring samples in [from, to). The end must not exceed the size of the
// vector, and fewer than two samples give 0.
float MaxStep(const std::vector<float>& s, std::size_t from, std::size_t to)
{
    float m = 0.0f;
    for (std::size_t i = from + 1; i < to; ++i)
        m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}

// Copies the samples, because callers pass a clip that is destroyed at the end of the calling
// expression.
std::vector<float> Samples(const AudioClip& c)
{
    return std::vector<float>(c.FloatSamples().begin(), c.FloatSamples().end());
}

TEST(SynthesizerTest, StarterClipsHaveTheirLengthsAndPeaksWithinRange)
{
    struct Case
    {
        const char* name;
        float seconds;
    };
    const Case cases[] = {{"S_CollectSound", 0.10f},  {"S_PowerUpPickup", 0.41f},
                          {"S_WormDestroyed", 0.38f}, {"S_Click", 0.025f},
                          {"S_Scream_Start", 0.25f},  {"S_Scream_Loop", 4.0f / 7.0f},
                          {"S_Scream_Release", 0.4f}, {"Music_Loop", 12.8f}};
    const auto recipes = SynthLibrary::StarterRecipes();
    // Recipes and cases are paired by index, so the order matters and a different count has to end
    // the test before the loop.
    ASSERT_EQ(recipes.size(), std::size(cases));
    Engine::LogCapture log;
    for (std::size_t i = 0; i < recipes.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(recipes[i].name, cases[i].name);
        auto clip = Synthesizer::Generate(recipes[i]);
        EXPECT_EQ(clip->Name(), cases[i].name);
        EXPECT_EQ(clip->Frequency(), Rate);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_NEAR(clip->Length(), cases[i].seconds, 1.0 / Rate);
        // Scaled to the recipe's peak, which is never beyond full scale.
        EXPECT_NEAR(clip->Peak(), recipes[i].peak, 1e-5f);
        EXPECT_LE(clip->Peak(), 1.0f);
        EXPECT_GT(recipes[i].peak, 0.3f);
    }
    // The message is built only when the check fails, and then the log has a first line to read.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text; // the starter recipes are clean
}

TEST(SynthesizerTest, HeadlessGenerationGivesTheLengthWithoutSamples)
{
    SynthOptions headless;
    headless.generateSamples = false;
    for (const SynthRecipe& r : SynthLibrary::StarterRecipes())
    {
        auto meta = Synthesizer::Generate(r, headless);
        EXPECT_FALSE(meta->HasSamples()) << r.name;
        // Without samples the length is taken from the recipe alone. The full clip below may
        // differ from it by up to one sample, through rounding to whole frames.
        EXPECT_FLOAT_EQ(meta->Length(), Synthesizer::LengthOf(r)) << r.name;
    }
    auto full = Synthesizer::Generate(SynthLibrary::Click());
    EXPECT_NEAR(Synthesizer::Generate(SynthLibrary::Click(), headless)->Length(), full->Length(), 1.0 / Rate);
}

TEST(SynthesizerTest, SameRecipeSameSamplesAndTheSeedVariesNoise)
{
    const SynthRecipe crunch = SynthLibrary::WormDestroyed();
    const auto a = Samples(*Synthesizer::Generate(crunch));
    const auto b = Samples(*Synthesizer::Generate(crunch));
    // Equal samples on the second run show that noise depends on the seed and not on random state
    // left by the first.
    EXPECT_EQ(a, b);
    SynthRecipe reseeded = crunch;
    reseeded.seed += 1;
    EXPECT_NE(Samples(*Synthesizer::Generate(reseeded)), a);
    EXPECT_EQ(Samples(*Synthesizer::Generate(SynthLibrary::MusicLoop())),
              Samples(*Synthesizer::Generate(SynthLibrary::MusicLoop())));
}

TEST(SynthesizerTest, LoopsAreSeamless)
{
    // A loop must sound exactly like the middle of an endless repetition, and its seam must be no
    // bigger a step than any step inside it.
    std::vector<SynthRecipe> loops = {SynthLibrary::MusicLoop(), SynthLibrary::ScreamRecipes("S_Scream")[1]};
    // ScreamRecipes returns start, loop and release in that order, so index 1 is the part that
    // repeats.
    for (const SynthRecipe& r : loops)
    {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(r.loop);
        const auto clip = Samples(*Synthesizer::Generate(r));
        const std::size_t n = clip.size();
        // Three passes, so that the middle one, samples n to 2n, has a neighbour on each side and
        // includes any sound ringing over from the pass before.
        const auto endless = Synthesizer::RenderPasses(r, 3, Rate);
        ASSERT_EQ(endless.size(), 3 * n);
        float worst = 0.0f;
        for (std::size_t i = 0; i < n; ++i)
            worst = std::max(worst, std::fabs(clip[i] - endless[n + i]));
        EXPECT_LT(worst, 0.01f);
        EXPECT_NEAR(endless[2 * n], clip[0], 0.01f);
        // The jump from the last sample to the first is what is heard when the loop wraps around.
        EXPECT_LE(std::fabs(clip[0] - clip[n - 1]), MaxStep(clip, 0, n));
    }
}

TEST(SynthesizerTest, OscillatorsRunAtTheirFrequency)
{
    for (SynthWave w : {SynthWave::Sine, SynthWave::Square, SynthWave::Saw, SynthWave::Triangle})
    {
        auto clip = Synthesizer::Generate(OneTone(Plain(w, 441.0f, 1.0f)));
        // At 44100 samples a second, 441 Hz gives exactly 100 samples per cycle, and one second
        // holds 441 cycles.
        EXPECT_NEAR(Crossings(*clip, 0.0f, 1.0f), 441, 2) << static_cast<int>(w);
    }
}

TEST(SynthesizerTest, ExponentialSweepClimbsFromStartToEndFrequency)
{
    SynthTone chirp = Plain(SynthWave::Sine, 200.0f, 1.0f);
    chirp.endFrequency = 800.0f;
    auto clip = Synthesizer::Generate(OneTone(chirp));
    // At u of the way through, the frequency is 200 * 4^u.
    EXPECT_NEAR(Crossings(*clip, 0.0f, 0.1f), 200.0 * (std::pow(4.0, 0.1) - 1.0) / std::log(4.0) * 1.0, 2);
    // The cycles in a window are the integral of that frequency, 200 * (4^b - 4^a) / ln 4: about
    // 21.5 in the first tenth of a second and 74.7 in the last.
    EXPECT_NEAR(Crossings(*clip, 0.9f, 1.0f), 200.0 * (4.0 - std::pow(4.0, 0.9)) / std::log(4.0), 2);
}

TEST(SynthesizerTest, EnvelopeRisesDecaysHoldsAndReleases)
{
    SynthTone t = Plain(SynthWave::Square, 100.0f, 1.0f);
    // Attack, decay, sustain level and release. The tone rises to 1 at 0.1 s, falls to 0.5 at 0.2
    // s, holds until 0.8 s and reaches zero at 1 s, so the release lies inside the duration.
    t.envelope = {0.1f, 0.1f, 0.5f, 0.2f};
    auto clip = Synthesizer::Generate(OneTone(t)); // peak at the end of the attack = 1
    auto level = [&](float at)
    {
        float m = 0.0f; // envelope of a square: the largest magnitude over one period
        // 441 samples are one period of 100 Hz, or 0.01 s. The windows start 0.005 s early to be
        // centred on the moment meant: 0.045 for 0.05 and 0.895 for 0.9.
        for (std::size_t i = 0; i < 441; ++i)
            m = std::max(m, std::fabs(clip->SampleAt(static_cast<std::size_t>(at * Rate) + i, 0)));
        return m;
    };
    EXPECT_NEAR(level(0.045f), 0.5f, 0.06f);  // half-way up the attack
    EXPECT_NEAR(level(0.5f), 0.5f, 0.06f);    // the sustain level
    EXPECT_NEAR(level(0.895f), 0.25f, 0.06f); // half-way down the release
    EXPECT_LT(level(0.99f), 0.06f);
}

TEST(SynthesizerTest, LowPassTakesTheEdgeOffNoise)
{
    SynthTone noise = Plain(SynthWave::Noise, 0.0f, 0.5f);
    auto roughness = [](const AudioClip& c)
    {
        double sum = 0.0;
        for (std::size_t i = 1; i < c.Frames(); ++i)
            sum += std::fabs(c.SampleAt(i, 0) - c.SampleAt(i - 1, 0));
        // The mean step between neighbouring samples. Both clips are scaled to the same peak, so a
        // smaller value means a smoother sound and not a quieter one.
        return sum / static_cast<double>(c.Frames());
    };
    const double raw = roughness(*Synthesizer::Generate(OneTone(noise)));
    noise.lowPass = 400.0f;
    const double filtered = roughness(*Synthesizer::Generate(OneTone(noise)));
    EXPECT_LT(filtered, raw * 0.25);
}

TEST(SynthesizerTest, SequencerPlacesNotesOnTheirSteps)
{
    SynthRecipe r;
    r.name = "Steps";
    r.sequence.bpm = 120.0f; // a step of a sixteenth is 0.125 s
    r.sequence.bars = 1;
    SynthTrack track;
    // The note overrides the frequency and duration given here: the clip sounds at 440 Hz, not 1
    // Hz, and stops after half a second, not one.
    track.instrument = Plain(SynthWave::Sine, 1.0f, 1.0f);
    track.notes.push_back({4, 4, 69, 1.0f}); // 0.5 s to 1.0 s, A4
    r.sequence.tracks.push_back(track);
    auto clip = Synthesizer::Generate(r);
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
    float outside = 0.0f, inside = 0.0f;
    for (std::size_t i = 0; i < clip->Frames(); ++i)
    {
        const double t = static_cast<double>(i) / Rate;
        float& peak = t >= 0.5 && t < 1.0 ? inside : outside;
        peak = std::max(peak, std::fabs(clip->SampleAt(i, 0)));
    }
    // Exactly zero, since an instrument without a release leaves nothing after its last step.
    EXPECT_EQ(outside, 0.0f);
    EXPECT_GT(inside, 0.5f);
    // Half a second of A4 at 440 Hz is 220 cycles.
    EXPECT_NEAR(Crossings(*clip, 0.5f, 1.0f), 220, 2);
    EXPECT_FLOAT_EQ(Synthesizer::NoteFrequency(69), 440.0f);
    EXPECT_NEAR(Synthesizer::NoteFrequency(60), 261.626f, 1e-3f);
}

TEST(SynthesizerTest, OutOfRangeValuesAreLoggedAndReplaced)
{
    SynthRecipe r = OneTone(Plain(SynthWave::Square, 440.0f, 0.2f), "Broken");
    r.peak = 3.0f;
    r.tones[0].duty = 2.0f;
    r.tones[0].duration = INFINITY;
    r.tones[0].frequency = -5.0f;
    r.sequence.bpm = 0.0f;
    Engine::LogCapture log;
    // Sanitize changes its argument, so a copy is used and the broken recipe remains for Generate
    // at the end.
    SynthRecipe fixed = r;
    EXPECT_FALSE(Synthesizer::Sanitize(fixed));
    // A bad value is replaced by the default and not moved to the nearest limit: a peak of 3
    // becomes 0.8, not 1.
    EXPECT_FLOAT_EQ(fixed.peak, 0.8f);
    EXPECT_FLOAT_EQ(fixed.tones[0].duty, 0.5f);
    EXPECT_FLOAT_EQ(fixed.tones[0].duration, 0.2f);
    EXPECT_FLOAT_EQ(fixed.tones[0].frequency, 440.0f);
    EXPECT_FLOAT_EQ(fixed.sequence.bpm, 120.0f);
    EXPECT_TRUE(log.Contains("[Synth] Broken: peak = 3 out of range [0.01, 1], using 0.8"));
    EXPECT_TRUE(log.Contains("[Synth] Broken: tones[0].duty = 2 out of range [0.05, 0.95], using 0.5"));
    EXPECT_TRUE(log.ContainsSubstring("tones[0].duration = inf out of range"));
    EXPECT_EQ(log.ErrorCount(), 0u);

    // And the generator survives the original.
    auto clip = Synthesizer::Generate(r);
    EXPECT_NEAR(clip->Length(), 0.2f, 1.0 / Rate);
    EXPECT_LE(clip->Peak(), 1.0f);
}

TEST(SynthesizerTest, OverlongSequencesAreCutToTheLengthLimit)
{
    SynthRecipe r;
    r.name = "Epic";
    r.sequence.bpm = 30.0f;
    // A bar lasts 2 s at 120 bpm, so it lasts 8 s at 30 bpm, and 64 of them ask for 512 s.
    r.sequence.bars = 64;
    // A track without notes will do, because the length follows from the bars.
    r.sequence.tracks.push_back(SynthTrack{});
    Engine::LogCapture log;
    EXPECT_LE(Synthesizer::LengthOf(r), Synthesizer::MaxLength);
    EXPECT_TRUE(log.Lines().empty()); // asking for a length is quiet
    SynthOptions headless;
    headless.generateSamples = false;
    EXPECT_LE(Synthesizer::Generate(r, headless)->Length(), Synthesizer::MaxLength);
    EXPECT_TRUE(log.ContainsSubstring("[Synth] Epic: sequence lasts"));
}

TEST(SynthesizerTest, GeneratedClipsRegisterUnderTheirNames)
{
    Engine::WorldOptions o;
    o.clock = std::make_unique<Engine::ManualClock>();
    Engine::World world(std::move(o));
    SynthOptions headless;
    headless.generateSamples = false;
    const auto clips = SynthLibrary::RegisterAll(world.GetService<Engine::Assets>(), SynthLibrary::StarterRecipes(), headless);
    // The clips are then looked up by name, which has to work even though they hold no samples.
    ASSERT_EQ(clips.size(), 8u);
    for (const char* name : {"S_CollectSound", "S_PowerUpPickup", "S_WormDestroyed", "S_Click",
                             "S_Scream_Start", "S_Scream_Loop", "S_Scream_Release", "Music_Loop"})
    {
        auto clip = world.GetService<Engine::Assets>().Load<AudioClip>(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_GT(clip->Length(), 0.0f);
    }
}

TEST(SynthesizerTest, ScreamVariantsDifferInPitch)
{
    const auto low = SynthLibrary::ScreamRecipes("S_Scream_7", 0.8f);
    ASSERT_EQ(low.size(), 3u);
    EXPECT_EQ(low[0].name, "S_Scream_7_Start");
    EXPECT_EQ(low[1].name, "S_Scream_7_Loop");
    EXPECT_EQ(low[2].name, "S_Scream_7_Release");
    SynthRecipe plainLow = low[1], plainHigh = SynthLibrary::ScreamRecipes("S_Scream_8", 1.25f)[1];
    for (SynthRecipe* r : {&plainLow, &plainHigh})
    {
        // Count the cycles of the bare voice: no overtone, filter or wobble.
        r->tones.resize(1);
        r->tones[0].vibratoDepth = 0.0f;
        r->tones[0].lowPass = 0.0f;
    }
    const int lowCycles = Crossings(*Synthesizer::Generate(plainLow), 0.0f, 0.5f);
    const int highCycles = Crossings(*Synthesizer::Generate(plainHigh), 0.0f, 0.5f);
    // The ratio of the two counts should be that of the pitch factors, 1.25 / 0.8 = 1.5625,
    // whatever the base frequency of the voice is.
    EXPECT_NEAR(static_cast<double>(highCycles) / lowCycles, 1.25 / 0.8, 0.05);
}

} // namespace
