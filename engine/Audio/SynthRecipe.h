#pragma once
// A sound described as data: tones (an oscillator or noise with a pitch sweep, vibrato, ADSR
// envelope and one-pole low-pass), optionally a sequence of notes played by instruments (a short
// music loop), mixed and scaled so the loudest sample reaches `peak`. Recipes are built in code
// (SynthLibrary) or read from JSON (SynthRecipeJson) and turned into clips by Synthesizer.
// Times are seconds, frequencies hertz, levels 0-1.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

enum class SynthWave
{
    Sine,
    Square,
    Saw,
    Triangle,
    Noise // white noise, sample-and-held at the tone's frequency (lower is grittier); 0 Hz: fresh every
          // sample
};

enum class SynthSweep
{
    Linear,     // frequency moves linearly from start to end
    Exponential // equal musical intervals per second (a chirp)
};

struct SynthEnvelope
{
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f; // level held between decay and release
    float release = 0.05f;
    bool operator==(const SynthEnvelope&) const = default;
};

struct SynthTone
{
    SynthWave wave = SynthWave::Sine;
    float frequency = 440.0f;
    float endFrequency = 0.0f; // 0: no sweep
    SynthSweep sweep = SynthSweep::Exponential;
    float start = 0.0f;    // offset in the clip
    float duration = 0.2f; // the envelope's release ends here
    float volume = 1.0f;
    float duty = 0.5f;         // square waves: fraction of the period spent high
    float vibratoRate = 0.0f;  // hertz
    float vibratoDepth = 0.0f; // semitones either side
    float lowPass = 0.0f;      // cut-off in hertz; 0: off
    SynthEnvelope envelope;
    bool operator==(const SynthTone&) const = default;
};

// One note of a track: starts at a step, lasts a number of steps, MIDI note number (69 = A4).
struct SynthNote
{
    int step = 0;
    int length = 1;
    int note = 69;
    float velocity = 1.0f;
    bool operator==(const SynthNote&) const = default;
};

// An instrument (a tone whose pitch and duration each note replaces; the sweep keeps its ratio)
// and its notes.
struct SynthTrack
{
    SynthTone instrument;
    std::vector<SynthNote> notes;
    bool operator==(const SynthTrack&) const = default;
};

struct SynthSequence
{
    float bpm = 120.0f;
    int bars = 8;
    int beatsPerBar = 4;
    int stepsPerBeat = 4;
    std::vector<SynthTrack> tracks;
    bool Empty() const { return tracks.empty(); }
    int Steps() const { return bars * beatsPerBar * stepsPerBeat; }
    float StepSeconds() const { return 60.0f / bpm / static_cast<float>(stepsPerBeat); }
    float Seconds() const { return static_cast<float>(Steps()) * StepSeconds(); }
    bool operator==(const SynthSequence&) const = default;
};

struct SynthRecipe
{
    std::string name;
    // Seconds; 0: the end of the last tone (or the sequence's length).
    float length = 0.0f;
    // A loop's tail wraps round to its start, and constant tones and vibratos that span the whole
    // clip are tuned to whole cycles, so the clip repeats without a seam.
    bool loop = false;
    float peak = 0.8f;
    float lowPass = 0.0f; // on the whole mix; 0: off
    std::uint32_t seed = 1;
    std::vector<SynthTone> tones;
    SynthSequence sequence;
    bool operator==(const SynthRecipe&) const = default;
};

} // namespace Engine
