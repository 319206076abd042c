#pragma once
// Turns a SynthRecipe into an AudioClip: oscillators (sine, square, saw, triangle; band-limited
// edges), sample-and-hold noise, ADSR envelopes, linear or exponential pitch sweeps, vibrato,
// one-pole low-pass filters, mixing, and a step sequencer for music loops. The output is mono
// float at the requested rate, scaled so its loudest sample is the recipe's peak (never beyond 1).
// Deterministic: the same recipe gives the same samples, bit for bit. With generateSamples off
// (headless runs) only the clip's length is computed. Recipes are sanitised first: every value out
// of range is logged and replaced (see Sanitize), so no recipe can crash or stall the generator.

#include <memory>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/SynthRecipe.h"

namespace Engine
{

struct SynthOptions
{
    bool generateSamples = true;
    int sampleRate = AudioClip::DefaultFrequency;
};

class Synthesizer
{
  public:
    static constexpr float MaxLength = 60.0f; // seconds
    static constexpr float MaxFrequency = 20000.0f;
    static constexpr std::size_t MaxTones = 64;
    static constexpr std::size_t MaxTracks = 16;
    static constexpr std::size_t MaxNotesPerTrack = 4096;

    static std::shared_ptr<AudioClip> Generate(const SynthRecipe& recipe, const SynthOptions& options = {});
    // Seconds the recipe's clip lasts (after sanitising).
    static float LengthOf(const SynthRecipe& recipe);
    // `passes` copies of the recipe laid end to end with every tail ringing on into the next pass
    // (no wrap-round), at the same scale as Generate: what the clip played in a loop must sound
    // like. For previews and for checking loops.
    static std::vector<float> RenderPasses(const SynthRecipe& recipe, int passes, int sampleRate);
    // Brings every value into range, logging each replacement (unless told not to) with the
    // recipe's name and the field's path; false when anything was replaced.
    static bool Sanitize(SynthRecipe& recipe, bool logReplacements = true);
    // Equal temperament, A4 (note 69) = 440 Hz.
    static float NoteFrequency(int midiNote);
};

} // namespace Engine
