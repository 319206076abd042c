/*
 * Converts between JSON and SynthRecipe values. FromJson starts from a default recipe and lets a
 * RecipeReader overwrite the members it finds, handing child readers and paths down through tones,
 * tracks and notes. A list entry of the wrong shape is dropped while its neighbours stay. ToJson
 * writes the same member names, so a member added to one of the structs needs a line in both
 * directions and an entry in the matching Known list. Apart from note names, musical ranges are
 * not checked here but in Synthesizer::Sanitize.
 */
#include "engine/Audio/SynthRecipeJson.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/Art/RecipeReader.h"
#include "engine/Audio/Synthesizer.h"
#include "engine/Core/Log.h"

namespace Engine
{

namespace
{

using nlohmann::json;

// Reading and writing share this table, so a new SynthWave value needs an entry here to survive a
// round trip; SweepNames works the same way.
constexpr std::array<std::pair<std::string_view, SynthWave>, 5> WaveNames{{{"sine", SynthWave::Sine},
                                                                           {"square", SynthWave::Square},
                                                                           {"saw", SynthWave::Saw},
                                                                           {"triangle", SynthWave::Triangle},
                                                                           {"noise", SynthWave::Noise}}};
constexpr std::array<std::pair<std::string_view, SynthSweep>, 2> SweepNames{
    {{"linear", SynthSweep::Linear}, {"exponential", SynthSweep::Exponential}}};

constexpr std::string_view Tag = "Synth";

// A MIDI number or a note name.
bool ReadNoteValue(const RecipeReader& r, const json& v, int& out, const std::string& member)
{
    // Compared at 64 bits before narrowing to int, so 3000000000 is refused instead of wrapping.
    // 60.0 is a JSON float and is refused too, while 200 passes here and is left to Sanitize.
    if (v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX)
    {
        out = v.get<int>();
        return true;
    }
    if (v.is_string())
        if (auto n = SynthRecipeJson::ParseNoteName(v.get<std::string>()))
        {
            out = *n;
            return true;
        }
    // `out` is untouched on this path, so the caller's default stands.
    r.Warn(member + " must be a MIDI note number or a name such as \"C4\", using the default");
    return false;
}

// Hertz, or a note name standing for its frequency.
void ReadFrequency(const RecipeReader& r, std::string_view key, float& out)
{
    const json* v = r.Get(key);
    if (!v)
        return;
    // A plain number is hertz, not a MIDI note: 69 means 69 Hz, while "A4" becomes note 69 and
    // then 440 Hz.
    if (v->is_number())
    {
        out = v->get<float>();
        return;
    }
    int note = 0;
    if (ReadNoteValue(r, *v, note, r.Member(key)))
        out = Synthesizer::NoteFrequency(note);
}

// Gives nullopt only when the entry is no object; a bad member merely keeps its default. The
// caller decides what a missing tone means: the tones list skips it, a track falls back to a
// default instrument.
std::optional<SynthTone> ReadTone(const RecipeReader& parent, const json& j, const std::string& path)
{
    SynthTone t;
    const RecipeReader r = parent.Child(j, path);
    if (!r.IsObject("a tone"))
        return std::nullopt;
    r.Known({"wave", "frequency", "endFrequency", "sweep", "start", "duration", "volume", "duty",
             "vibratoRate", "vibratoDepth", "lowPass", "attack", "decay", "sustain", "release"});
    r.Enum("wave", t.wave, WaveNames);
    ReadFrequency(r, "frequency", t.frequency);
    ReadFrequency(r, "endFrequency", t.endFrequency);
    r.Enum("sweep", t.sweep, SweepNames);
    r.Float("start", t.start);
    r.Float("duration", t.duration);
    r.Float("volume", t.volume);
    r.Float("duty", t.duty);
    r.Float("vibratoRate", t.vibratoRate);
    r.Float("vibratoDepth", t.vibratoDepth);
    r.Float("lowPass", t.lowPass);
    // In JSON the envelope's members sit directly in the tone object, although the struct nests
    // them.
    r.Float("attack", t.envelope.attack);
    r.Float("decay", t.envelope.decay);
    r.Float("sustain", t.envelope.sustain);
    r.Float("release", t.envelope.release);
    return t;
}

std::optional<SynthNote> ReadNote(const RecipeReader& track, const json& j, const std::string& path)
{
    SynthNote n;
    if (j.is_array())
    {
        if (j.size() < 3 || j.size() > 4)
        {
            track.Warn(path + " must be [step, length, note] or [step, length, note, velocity], skipped");
            return std::nullopt;
        }
        // The short form is rewritten as an object and read by the same code below, so both forms
        // share defaults and checks: [0, 4, "C4"] gives step 0, length 4, note 60 and velocity 1.
        // The recursion ends after one level because `obj` is an object.
        json obj = {{"step", j[0]}, {"length", j[1]}, {"note", j[2]}};
        if (j.size() == 4)
            obj["velocity"] = j[3];
        return ReadNote(track, obj, path);
    }
    const RecipeReader r = track.Child(j, path);
    if (!r.IsObject("a note"))
        return std::nullopt;
    r.Known({"step", "length", "note", "velocity"});
    r.Int("step", n.step);
    r.Int("length", n.length);
    if (const json* v = r.Get("note"))
        ReadNoteValue(r, *v, n.note, r.Member("note"));
    r.Float("velocity", n.velocity);
    return n;
}

nlohmann::ordered_json ToneToJson(const SynthTone& t)
{
    nlohmann::ordered_json j;
    j["wave"] = RecipeReader::NameOf(t.wave, WaveNames);
    j["frequency"] = t.frequency;
    j["endFrequency"] = t.endFrequency;
    j["sweep"] = RecipeReader::NameOf(t.sweep, SweepNames);
    j["start"] = t.start;
    j["duration"] = t.duration;
    j["volume"] = t.volume;
    j["duty"] = t.duty;
    j["vibratoRate"] = t.vibratoRate;
    j["vibratoDepth"] = t.vibratoDepth;
    j["lowPass"] = t.lowPass;
    j["attack"] = t.envelope.attack;
    j["decay"] = t.envelope.decay;
    j["sustain"] = t.envelope.sustain;
    j["release"] = t.envelope.release;
    return j;
}

} // namespace

std::optional<int> SynthRecipeJson::ParseNoteName(std::string_view name)
{
    // Semitones above C, since octave numbers change at C: A and B lie 9 and 11 above the C of
    // their own octave.
    static constexpr int Semitones[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2)
        return std::nullopt;
    // Lower-case letters are folded to upper case by their ASCII distance of 32; whatever falls
    // outside A to G afterwards is refused.
    const char letter = static_cast<char>(name[0] >= 'a' ? name[0] - 32 : name[0]);
    if (letter < 'A' || letter > 'G')
        return std::nullopt;
    int semitone = Semitones[letter - 'A'];
    std::size_t i = 1;
    // Only the second character can be an accidental, so "b4" is B (71) and "bb4" is B flat (70).
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    int octave = 0;
    const char* begin = name.data() + i;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(begin, end, octave);
    // The octave must use up the rest of the name: "C4x" leaves characters over, and "C#" has no
    // digits to parse.
    if (ec != std::errc() || ptr != end || octave < -1 || octave > 9)
        return std::nullopt;
    // Octave -1 starts at 0, so "F#3" is 12 * 4 + 6 = 54. Accidentals may cross an octave: "Cb4"
    // is 59 and "B#3" is 60. "G9" gives 127, the last valid note, and "G#9" is refused below.
    const int midi = 12 * (octave + 1) + semitone;
    if (midi < 0 || midi > 127)
        return std::nullopt;
    return midi;
}

SynthRecipe SynthRecipeJson::FromJson(const nlohmann::json& j, std::string_view what)
{
    SynthRecipe recipe;
    const RecipeReader r(Tag, what, j, "");
    if (!r.IsObject("a recipe"))
        return recipe;
    r.Known({"name", "length", "loop", "peak", "lowPass", "seed", "tones", "sequence"});
    r.String("name", recipe.name);
    r.Float("length", recipe.length);
    r.Bool("loop", recipe.loop);
    r.Float("peak", recipe.peak);
    r.Float("lowPass", recipe.lowPass);
    r.Unsigned32("seed", recipe.seed);
    // A dropped tone leaves no gap, so later tones move up. Their index in the recipe, which
    // Sanitize uses in its messages and the synthesizer in its noise seeds, can then differ from
    // their index in the JSON.
    r.ForEach("tones",
              [&](const json& t, const std::string& path)
              {
                  if (auto tone = ReadTone(r, t, path))
                      recipe.tones.push_back(*tone);
              });
    const json* seq = r.Get("sequence");
    if (!seq)
        return recipe;
    const RecipeReader s = r.Child(*seq, "sequence");
    // The tones read so far are kept; the sequence stays at its defaults, without tracks.
    if (!s.IsObject("a sequence"))
        return recipe;
    s.Known({"bpm", "bars", "beatsPerBar", "stepsPerBeat", "tracks"});
    s.Float("bpm", recipe.sequence.bpm);
    s.Int("bars", recipe.sequence.bars);
    s.Int("beatsPerBar", recipe.sequence.beatsPerBar);
    s.Int("stepsPerBeat", recipe.sequence.stepsPerBeat);
    s.ForEach("tracks",
              [&](const json& t, const std::string& path)
              {
                  const RecipeReader tr = s.Child(t, path);
                  if (!tr.IsObject("a track"))
                      return;
                  tr.Known({"instrument", "notes"});
                  SynthTrack track;
                  // A track with a missing or unusable instrument still plays its notes, with the
                  // default sine tone.
                  if (const json* inst = tr.Get("instrument"))
                      track.instrument = ReadTone(tr, *inst, tr.Member("instrument")).value_or(SynthTone{});
                  tr.ForEach("notes",
                             [&](const json& n, const std::string& np)
                             {
                                 if (auto note = ReadNote(tr, n, np))
                                     track.notes.push_back(*note);
                             });
                  recipe.sequence.tracks.push_back(std::move(track));
              });
    return recipe;
}

std::vector<SynthRecipe> SynthRecipeJson::ParseList(std::string_view text, std::string_view what)
{
    return RecipeReader::ParseList<SynthRecipe>(
        Tag, text, what, [](const json& j, const std::string& name) { return FromJson(j, name); });
}

nlohmann::ordered_json SynthRecipeJson::ToJson(const SynthRecipe& recipe)
{
    nlohmann::ordered_json j;
    j["name"] = recipe.name;
    j["length"] = recipe.length;
    j["loop"] = recipe.loop;
    j["peak"] = recipe.peak;
    j["lowPass"] = recipe.lowPass;
    j["seed"] = recipe.seed;
    // Set explicitly because a default json value is null: without this, a recipe with no tones
    // would write null instead of an empty list.
    j["tones"] = nlohmann::ordered_json::array();
    for (const SynthTone& t : recipe.tones)
        j["tones"].push_back(ToneToJson(t));
    {
        // Written even without tracks, because recipe equality also compares the tempo and bar
        // counts.
        nlohmann::ordered_json s;
        s["bpm"] = recipe.sequence.bpm;
        s["bars"] = recipe.sequence.bars;
        s["beatsPerBar"] = recipe.sequence.beatsPerBar;
        s["stepsPerBeat"] = recipe.sequence.stepsPerBeat;
        s["tracks"] = nlohmann::ordered_json::array();
        for (const SynthTrack& t : recipe.sequence.tracks)
        {
            nlohmann::ordered_json tj;
            tj["instrument"] = ToneToJson(t.instrument);
            tj["notes"] = nlohmann::ordered_json::array();
            // Notes use the four-element short form that ReadNote accepts, with the velocity
            // included even at its default.
            for (const SynthNote& n : t.notes)
                tj["notes"].push_back({n.step, n.length, n.note, n.velocity});
            s["tracks"].push_back(std::move(tj));
        }
        j["sequence"] = std::move(s);
    }
    return j;
}

} // namespace Engine
