/*
 * Describes a set of sound effects and a music loop as synthesizer recipes, and turns recipes into
 * registered clips. Building a recipe makes no audio: it fills in tones, or a sequence of tracks
 * and notes, which Synthesizer::Generate later renders. Tone sets the common fields; extras such
 * as duty, vibrato or low-pass are set on its result before that is added to a recipe, because
 * adding makes a copy.
 */
#include "engine/Audio/SynthLibrary.h"

#include <algorithm>

#include "engine/Audio/AudioClipAssets.h"

namespace Engine
{

namespace
{

SynthTone Tone(SynthWave wave, float frequency, float endFrequency, float start, float duration, float volume,
               SynthEnvelope envelope)
{
    SynthTone t;
    t.wave = wave;
    t.frequency = frequency;
    t.endFrequency = endFrequency;
    t.start = start;
    t.duration = duration;
    t.volume = volume;
    t.envelope = envelope;
    return t;
}

// Full level with no ramp at either end, so the looped scream does not dip at its seam.
constexpr SynthEnvelope Held{0.0f, 0.0f, 1.0f, 0.0f};

} // namespace

SynthRecipe SynthLibrary::CollectSound()
{
    SynthRecipe r;
    r.name = "S_CollectSound";
    r.peak = 0.7f;
    // The sine rises one octave, from 520 to 1040 Hz. The triangle at 1560 Hz, three times the
    // starting pitch, enters at 0.03 s and ends at 0.10 s, just after the sine's 0.09 s.
    r.tones.push_back(
        Tone(SynthWave::Sine, 520.0f, 1040.0f, 0.0f, 0.09f, 1.0f, {0.002f, 0.04f, 0.45f, 0.04f}));
    r.tones.push_back(
        Tone(SynthWave::Triangle, 1560.0f, 0.0f, 0.03f, 0.07f, 0.45f, {0.002f, 0.02f, 0.4f, 0.04f}));
    return r;
}

SynthRecipe SynthLibrary::PowerUpPickup()
{
    SynthRecipe r;
    r.name = "S_PowerUpPickup";
    r.peak = 0.75f;
    SynthTone sweep =
        Tone(SynthWave::Square, 300.0f, 1200.0f, 0.0f, 0.38f, 0.7f, {0.01f, 0.05f, 0.8f, 0.12f});
    sweep.duty = 0.25f;
    sweep.vibratoRate = 14.0f;
    sweep.vibratoDepth = 0.5f;
    sweep.lowPass = 4000.0f;
    r.tones.push_back(sweep);
    // Runs an octave above the square sweep at both ends (600 against 300 Hz, 2400 against 1200)
    // and finishes last, at 0.41 s.
    r.tones.push_back(
        Tone(SynthWave::Sine, 600.0f, 2400.0f, 0.05f, 0.36f, 0.45f, {0.02f, 0.05f, 0.7f, 0.15f}));
    return r;
}

SynthRecipe SynthLibrary::WormDestroyed()
{
    SynthRecipe r;
    r.name = "S_WormDestroyed";
    r.peak = 0.8f;
    r.seed = 11;
    SynthTone crunch = Tone(SynthWave::Noise, 3000.0f, 300.0f, 0.0f, 0.38f, 1.0f, {0.001f, 0.1f, 0.5f, 0.2f});
    crunch.sweep = SynthSweep::Linear;
    crunch.lowPass = 2500.0f;
    r.tones.push_back(crunch);
    // The low thump ends at 0.26 s and leaves the noise alone until 0.38 s.
    SynthTone thump = Tone(SynthWave::Square, 180.0f, 50.0f, 0.0f, 0.26f, 0.6f, {0.002f, 0.08f, 0.4f, 0.12f});
    thump.lowPass = 800.0f;
    r.tones.push_back(thump);
    return r;
}

SynthRecipe SynthLibrary::Click()
{
    SynthRecipe r;
    r.name = "S_Click";
    r.peak = 0.6f;
    r.seed = 5;
    // Both layers start at 0: the noise lasts 10 ms, the tick 25 ms.
    SynthTone tick =
        Tone(SynthWave::Square, 1800.0f, 0.0f, 0.0f, 0.025f, 1.0f, {0.0005f, 0.01f, 0.2f, 0.01f});
    tick.lowPass = 6000.0f;
    r.tones.push_back(tick);
    r.tones.push_back(Tone(SynthWave::Noise, 0.0f, 0.0f, 0.0f, 0.01f, 0.3f, {0.0005f, 0.004f, 0.3f, 0.004f}));
    return r;
}

// Returns start, loop and release in that order, with matching ends: at pitch 1 the voice rises
// from 320 to 620 Hz, holds 620 and falls to 208. Pitch scales these frequencies and the voice's
// low-pass but no durations; wobble scales the vibrato depth, and 0 removes it. Both are clamped
// before the lambdas, which capture them by reference, are called.
std::vector<SynthRecipe> SynthLibrary::ScreamRecipes(const std::string& baseName, float pitch, float wobble,
                                                     std::uint32_t seed)
{
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    wobble = std::clamp(wobble, 0.0f, 4.0f);
    const float low = 320.0f * pitch;
    const float high = 620.0f * pitch;
    // A saw through a low-pass reads as a throat; the wobble sells it as a cartoon voice.
    auto voice = [&](float from, float to, float start, float duration, SynthEnvelope env)
    {
        SynthTone t = Tone(SynthWave::Saw, from, to, start, duration, 1.0f, env);
        t.vibratoRate = 7.0f;
        t.vibratoDepth = 0.8f * wobble;
        t.lowPass = 1800.0f * pitch;
        return t;
    };
    // Takes the tone by value, so the one already in the recipe stays as it is. The vibrato
    // carries over, so both layers waver together, and an end frequency of 0 stays 0 when doubled.
    auto overtone = [&](SynthTone t)
    {
        t.wave = SynthWave::Sine;
        t.frequency *= 2.0f;
        t.endFrequency *= 2.0f;
        t.volume = 0.3f;
        t.lowPass = 0.0f;
        return t;
    };
    auto breath = [&](float start, float duration, SynthEnvelope env)
    {
        SynthTone t = Tone(SynthWave::Noise, 0.0f, 0.0f, start, duration, 0.08f, env);
        t.lowPass = 3000.0f;
        return t;
    };

    SynthRecipe start;
    start.name = baseName + "_Start";
    start.seed = seed;
    // The envelope ramps in but not out, so the voice arrives at the loop's frequency at full
    // level.
    start.tones.push_back(voice(low, high, 0.0f, 0.25f, {0.03f, 0.0f, 1.0f, 0.0f}));
    // back() must still be the voice here, so the overtone goes in before the breath.
    start.tones.push_back(overtone(start.tones.back()));
    start.tones.push_back(breath(0.0f, 0.25f, {0.03f, 0.0f, 1.0f, 0.0f}));

    // Four wobbles long, so the vibrato and the tuned voice both come full circle at the seam.
    SynthRecipe loop;
    loop.name = baseName + "_Loop";
    loop.loop = true;
    loop.seed = seed;
    // At the voice's 7 Hz vibrato, 4/7 s (about 0.571 s) holds exactly four cycles; a new
    // vibratoRate needs a new length.
    loop.length = 4.0f / 7.0f;
    loop.tones.push_back(voice(high, 0.0f, 0.0f, loop.length, Held));
    loop.tones.push_back(overtone(loop.tones.back()));

    SynthRecipe release;
    release.name = baseName + "_Release";
    release.seed = seed;
    release.tones.push_back(voice(high, low * 0.65f, 0.0f, 0.4f, {0.0f, 0.0f, 1.0f, 0.32f}));
    release.tones.push_back(overtone(release.tones.back()));
    release.tones.push_back(breath(0.0f, 0.3f, {0.0f, 0.0f, 1.0f, 0.25f}));
    return {start, loop, release};
}

SynthRecipe SynthLibrary::MusicLoop(std::string name)
{
    SynthRecipe r;
    r.name = std::move(name);
    r.loop = true;
    r.peak = 0.7f;
    r.seed = 3;
    // A reference into r, so filling s fills the recipe that is returned.
    SynthSequence& s = r.sequence;
    // At 150 beats a minute a beat lasts 0.4 s and a step 0.1 s, so 8 bars of 16 steps make 128
    // steps, or 12.8 s.
    s.bpm = 150.0f;
    s.bars = 8;
    s.beatsPerBar = 4;
    s.stepsPerBeat = 4;
    // Has to equal beatsPerBar * stepsPerBeat, because the bar offsets below are built from it.
    constexpr int Bar = 16;

    // C, G, Am, F, C, G, F, G: the last bar leans back into the first.
    struct Chord
    {
        int root;
        int notes[3];
    };
    // Notes are MIDI numbers, 60 being middle C. The chords are inverted to keep their upper notes
    // between 57 and 67, so the stabs move little from bar to bar.
    const Chord chords[8] = {{48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}},
                             {48, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}};

    SynthTrack bass;
    bass.instrument = Tone(SynthWave::Triangle, 110.0f, 0.0f, 0.0f, 0.2f, 0.9f, {0.005f, 0.08f, 0.6f, 0.05f});
    SynthTrack stabs;
    stabs.instrument = Tone(SynthWave::Square, 440.0f, 0.0f, 0.0f, 0.2f, 0.22f, {0.003f, 0.06f, 0.4f, 0.06f});
    stabs.instrument.duty = 0.25f;
    stabs.instrument.lowPass = 2500.0f;
    for (int bar = 0; bar < 8; ++bar)
    {
        const Chord& c = chords[bar];
        const int at = bar * Bar;
        // The bass plays the root twice, then the fifth (+7) and the octave (+12): 48, 48, 55, 60
        // in the first bar.
        bass.notes.push_back({at + 0, 3, c.root, 1.0f});
        bass.notes.push_back({at + 4, 2, c.root, 0.8f});
        bass.notes.push_back({at + 8, 3, c.root + 7, 0.9f});
        bass.notes.push_back({at + 12, 2, c.root + 12, 0.8f});
        // These steps lie halfway between the beats at 0, 4, 8 and 12. Three notes on each make 12
        // stab notes a bar.
        for (int off : {2, 6, 10, 14})
            for (int n : c.notes)
                stabs.notes.push_back({at + off, 2, n, off == 2 ? 1.0f : 0.8f});
    }

    SynthTrack lead;
    lead.instrument = Tone(SynthWave::Square, 440.0f, 0.0f, 0.0f, 0.2f, 0.45f, {0.005f, 0.05f, 0.7f, 0.08f});
    lead.instrument.vibratoRate = 5.0f;
    lead.instrument.vibratoDepth = 0.15f;
    lead.instrument.lowPass = 3500.0f;
    // {step in bar, length, note} per bar, over the chords above.
    const std::vector<std::vector<SynthNote>> melody = {
        {{0, 2, 76}, {2, 2, 79}, {4, 2, 81}, {6, 2, 79}, {8, 4, 76}, {12, 4, 72}},
        {{0, 2, 74}, {2, 2, 76}, {4, 4, 79}, {8, 2, 71}, {10, 2, 74}, {12, 4, 79}},
        {{0, 2, 72}, {2, 2, 76}, {4, 4, 81}, {8, 2, 79}, {10, 2, 76}, {12, 4, 69}},
        {{0, 2, 69}, {2, 2, 72}, {4, 4, 77}, {8, 2, 76}, {10, 2, 74}, {12, 4, 72}},
        {{0, 2, 76}, {2, 2, 79}, {4, 4, 84}, {8, 2, 83}, {10, 2, 79}, {12, 4, 76}},
        {{0, 2, 74}, {2, 2, 79}, {4, 4, 83}, {8, 2, 81}, {10, 2, 79}, {12, 4, 74}},
        {{0, 2, 72}, {2, 2, 77}, {4, 4, 81}, {8, 2, 79}, {10, 2, 77}, {12, 2, 81}, {14, 2, 79}},
        {{0, 4, 79}, {4, 2, 77}, {6, 2, 76}, {8, 4, 74}, {12, 4, 71}},
    };
    for (int bar = 0; bar < 8; ++bar)
        for (SynthNote n : melody[static_cast<std::size_t>(bar)])
        {
            // n is a copy, so the table keeps its steps counted from the bar: step 14 of the
            // seventh bar becomes 6 * 16 + 14 = 110.
            n.step += bar * Bar;
            n.velocity = 0.9f;
            lead.notes.push_back(n);
        }

    SynthTrack kick;
    kick.instrument = Tone(SynthWave::Sine, 150.0f, 45.0f, 0.0f, 0.2f, 1.0f, {0.001f, 0.12f, 0.0f, 0.05f});
    SynthTrack snare;
    snare.instrument = Tone(SynthWave::Noise, 2600.0f, 0.0f, 0.0f, 0.2f, 0.5f, {0.001f, 0.1f, 0.0f, 0.05f});
    snare.instrument.lowPass = 6000.0f;
    SynthTrack hat;
    hat.instrument = Tone(SynthWave::Noise, 8000.0f, 0.0f, 0.0f, 0.1f, 0.18f, {0.001f, 0.03f, 0.0f, 0.02f});
    for (int bar = 0; bar < 8; ++bar)
    {
        const int at = bar * Bar;
        kick.notes.push_back({at + 0, 2, 50, 1.0f});
        kick.notes.push_back({at + 8, 2, 50, 1.0f});
        // Every second bar gets a softer extra kick, two steps after the one at step 8.
        if (bar % 2 == 1)
            kick.notes.push_back({at + 10, 2, 50, 0.7f});
        snare.notes.push_back({at + 4, 2, 100, 1.0f});
        snare.notes.push_back({at + 12, 2, 100, 1.0f});
        for (int step = 0; step < Bar; step += 2)
            hat.notes.push_back({at + step, 1, 120, step % 4 == 0 ? 1.0f : 0.6f});
    }
    // Copies the tracks, so it has to follow the last note added.
    s.tracks = {bass, stabs, lead, kick, snare, hat};
    return r;
}

std::vector<SynthRecipe> SynthLibrary::StarterRecipes()
{
    // Eight recipes result: these four, the three scream parts S_Scream_Start, S_Scream_Loop and
    // S_Scream_Release, and the music loop last.
    std::vector<SynthRecipe> all = {CollectSound(), PowerUpPickup(), WormDestroyed(), Click()};
    for (SynthRecipe& r : ScreamRecipes("S_Scream"))
        all.push_back(std::move(r));
    all.push_back(MusicLoop());
    return all;
}

std::shared_ptr<AudioClip> SynthLibrary::RegisterGenerated(Assets& assets, const SynthRecipe& recipe,
                                                           const SynthOptions& options)
{
    std::shared_ptr<AudioClip> clip = Synthesizer::Generate(recipe, options);
    AudioClipAssets::Register(assets, clip);
    return clip;
}

// Clips come back in recipe order, so clips[i] belongs to recipes[i].
std::vector<std::shared_ptr<AudioClip>> SynthLibrary::RegisterAll(Assets& assets,
                                                                  const std::vector<SynthRecipe>& recipes,
                                                                  const SynthOptions& options)
{
    std::vector<std::shared_ptr<AudioClip>> clips;
    clips.reserve(recipes.size());
    for (const SynthRecipe& r : recipes)
        clips.push_back(RegisterGenerated(assets, r, options));
    return clips;
}

} // namespace Engine
