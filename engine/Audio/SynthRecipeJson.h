#pragma once
// Sound recipes as JSON (outside input: nothing in it can crash the game). A recipe is an object:
//   {"name": "S_CollectSound", "length": 0, "loop": false, "peak": 0.8, "lowPass": 0, "seed": 1,
//    "tones": [{"wave": "sine|square|saw|triangle|noise", "frequency": 660 or "E5",
//               "endFrequency": 1320, "sweep": "exponential|linear", "start": 0, "duration": 0.2,
//               "volume": 1, "duty": 0.5, "vibratoRate": 0, "vibratoDepth": 0, "lowPass": 0,
//               "attack": 0.005, "decay": 0.05, "sustain": 0.7, "release": 0.05}],
//    "sequence": {"bpm": 120, "bars": 8, "beatsPerBar": 4, "stepsPerBeat": 4,
//                 "tracks": [{"instrument": {tone}, "notes": [[step, length, note, velocity?], ...]}]}}
// Every member is optional. A note is a MIDI number or a name such as "C4" (60), "F#3", "Bb5";
// notes may also be objects {"step", "length", "note", "velocity"}. A member of the wrong type,
// an unknown member or an unknown name is logged (naming the source and the member) and takes
// its default; ranges are then checked by Synthesizer::Sanitize, which logs and replaces too.

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Audio/SynthRecipe.h"

namespace Engine
{

class SynthRecipeJson
{
  public:
    static SynthRecipe FromJson(const nlohmann::json& json, std::string_view what);
    // A file: one recipe object, an array of them, or {"recipes": [...]}. Malformed text is logged
    // and gives no recipes.
    static std::vector<SynthRecipe> ParseList(std::string_view text, std::string_view what);
    // Every member written, tones and notes in order; FromJson(ToJson(r)) == r.
    static nlohmann::ordered_json ToJson(const SynthRecipe& recipe);
    // "C4" = 60, "A4" = 69, sharps '#', flats 'b'; nullopt for anything else.
    static std::optional<int> ParseNoteName(std::string_view name);
};

} // namespace Engine
