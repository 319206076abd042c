/*
 * Renders recipes to sample buffers. Sanitize first forces the values into range, and the later
 * steps rely on that; CollectVoices then flattens tones and sequence notes into one list of
 * voices, and RenderVoice adds each voice to a shared float mix. For a loop, TuneForLoop adjusts
 * clip-long tones beforehand and RenderMix folds the tail back onto the start. The mix is
 * low-passed last, and the callers scale it so its loudest sample meets the recipe's peak. Calls
 * share no state, so noise depends only on the recipe's seed and the position of the tone or note.
 */
#include "engine/Audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Core/Log.h"

namespace Engine
{

namespace
{

constexpr double TwoPi = 2.0 * std::numbers::pi;

// splitmix64: small, fast and the same on every platform, so noise is reproducible.
struct NoiseSource
{
    std::uint64_t state;
    std::uint64_t Next()
    {
        // Only this addition changes the state; the lines below scramble a copy. The constant is
        // odd, so the state passes through all 64-bit values before repeating, whatever the seed,
        // zero included.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [-1, 1).
    float Bipolar() { return static_cast<float>(static_cast<double>(Next() >> 11) * 0x1.0p-53 * 2.0 - 1.0); }
};

// Derives a seed from a pair, with the order of the arguments mattering. The extra draw scrambles
// the result, so neighbouring tone or note indices get unrelated noise.
std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b)
{
    NoiseSource s{a * 0x100000001B3ull ^ (b + 0x632BE59BD9B4E019ull)};
    return s.Next();
}

// Removes the step discontinuity of a naive waveform around a phase wrap (t in [0, 1), dt the
// phase step): the aliasing of hard edges drops sharply at no real cost.
double PolyBlep(double t, double dt)
{
    if (dt <= 0.0)
        return 0.0;
    if (t < dt)
    {
        // Just after the wrap the correction is -(1 - x)^2 with x = t / dt: -1 at the edge, -0.25
        // half a step later. Just before the wrap it mirrors this with positive values, so a jump
        // between -1 and 1 passes through about 0.
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt)
    {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// An ADSR envelope in seconds, fitted to one voice's duration. After construction attack, decay
// and release together fit the duration, so the release does not start before the decay has ended.
struct EnvelopeShape
{
    double attack, decay, sustain, release, duration;

    EnvelopeShape(const SynthEnvelope& e, double dur)
        : attack(e.attack), decay(e.decay), sustain(e.sustain), release(e.release), duration(dur)
    {
        // Short notes keep the shape of the envelope, squeezed into the time there is.
        const double total = attack + decay + release;
        if (total > duration && total > 0.0)
        {
            // With the default envelope (0.105 s in total) and a 0.05 s note, k is about 0.476:
            // attack 0.0024 s, decay and release 0.0238 s each, and no sustain stage remains.
            const double k = duration / total;
            attack *= k;
            decay *= k;
            release *= k;
        }
    }
    double Held(double t) const
    {
        // For t from 0 up, a zero attack or decay makes its comparison fail, which also keeps the
        // division below it from running with zero.
        if (t < attack)
            return t / attack;
        if (t < attack + decay)
            return 1.0 - (1.0 - sustain) * (t - attack) / decay;
        return sustain;
    }
    double At(double t) const
    {
        if (t < 0.0 || t >= duration)
            return 0.0;
        const double releaseStart = duration - release;
        // Without a release the level holds until the duration ends and then drops to 0 at once.
        if (t < releaseStart || release <= 0.0)
            return Held(t);
        // Fades from the level reached at the start of the release, so there is no step, and
        // arrives at 0 when the duration ends.
        return Held(releaseStart) * (1.0 - (t - releaseStart) / release);
    }
};

// One sounding tone: what to render where.
struct Voice
{
    // Borrowed from the recipe given to CollectVoices: that recipe must outlive the voices, and
    // its tone and track vectors must not change meanwhile.
    const SynthTone* tone;
    double start;
    double duration;
    // Used in place of the tone's own pitch, because many notes share one instrument. An
    // endFrequency of 0 means no sweep.
    double frequency;
    double endFrequency;
    double gain;
    std::uint64_t seed;
    // A loop-spanning tone: rendered for `span` seconds as a steady repetition of its `duration`,
    // its filter and phase run in for one period first so that nothing resets at a seam.
    double span = 0.0;
};

// Adds into `out` instead of overwriting it, so voices mix simply by being rendered one after
// another. Whatever reaches past the end of `out` is cut off.
void RenderVoice(const Voice& v, int rate, std::vector<float>& out)
{
    const SynthTone& tone = *v.tone;
    const bool periodic = v.span > 0.0;
    const auto first = static_cast<std::size_t>(std::llround(v.start * rate));
    const auto period = static_cast<std::int64_t>(std::llround(v.duration * rate));
    const auto count = periodic ? static_cast<std::int64_t>(std::llround(v.span * rate)) : period;
    if (period <= 0 || count <= 0 || first >= out.size())
        return;
    const auto n = std::min(count, static_cast<std::int64_t>(out.size() - first));
    // A periodic voice starts one period early. Samples with negative i only advance phase and
    // filter and are not written.
    const std::int64_t from = periodic ? -period : 0;
    const EnvelopeShape env(tone.envelope, v.duration);
    const double f0 = v.frequency;
    const double f1 = v.endFrequency > 0.0 ? v.endFrequency : f0;
    const bool exponential = tone.sweep == SynthSweep::Exponential && f0 > 0.0 && f1 > 0.0;
    // Share of the distance to the input that the filter covers per sample; 1 passes the input
    // through unchanged. A 1000 Hz cut-off at 44100 Hz gives about 0.133.
    const double filterCoefficient = tone.lowPass > 0.0f ? 1.0 - std::exp(-TwoPi * tone.lowPass / rate) : 1.0;
    NoiseSource noise{v.seed};
    double held = noise.Bipolar();
    double phase = 0.0;
    double filtered = 0.0;
    const double level = tone.volume * v.gain;
    for (std::int64_t i = from; i < n; ++i)
    {
        const double t = static_cast<double>(i) / rate;
        // Where in its own period a repeating tone is (its envelope and sweep repeat with it).
        const double local = periodic ? static_cast<double>(((i % period) + period) % period) / rate : t;
        const double u = local / v.duration;
        // Halfway from 440 to 880 Hz the exponential sweep is at 622 Hz and the linear one at 660
        // Hz. The power needs positive frequencies at both ends, hence the test in `exponential`;
        // noise may have 0 Hz.
        double f = exponential ? f0 * std::pow(f1 / f0, u) : f0 + (f1 - f0) * u;
        // Uses t, not `local`, so the wobble runs on across repetitions of a periodic voice. A
        // depth of 12 semitones swings between half and double the frequency.
        if (tone.vibratoRate > 0.0f && tone.vibratoDepth > 0.0f)
            f *= std::exp2(tone.vibratoDepth / 12.0 * std::sin(TwoPi * tone.vibratoRate * t));
        // Capped at half a cycle per sample, the highest frequency the sample rate can represent;
        // vibrato can push f beyond the range Sanitize checked.
        const double dt = std::min(f / rate, 0.5);
        double s = 0.0;
        switch (tone.wave)
        {
        case SynthWave::Sine:
            s = std::sin(TwoPi * phase);
            break;
        case SynthWave::Square:
        {
            // The wave rises at phase 0 and falls at phase `duty`, so it takes two corrections of
            // opposite sign; the shifted phase reaches 0 exactly at the falling edge. With duty
            // 0.25 the raw mean is -0.5, so the levels become 1.5 and -0.5.
            const double duty = tone.duty;
            // Less than half high carries a DC offset of 2 duty - 1; taking it off keeps mixes centred.
            s = (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, dt) -
                PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt) - (2.0 * duty - 1.0);
            break;
        }
        case SynthWave::Saw:
            // The saw drops from 1 to -1 at the wrap, so the correction is subtracted.
            s = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
            break;
        case SynthWave::Triangle:
            // No correction here: a triangle has corners but no jumps.
            s = 4.0 * std::fabs(phase - 0.5) - 1.0;
            break;
        case SynthWave::Noise:
            // Draws a new value when the coming step would complete a cycle. As dt stops at 0.5, a
            // high frequency changes the value every second sample at most; only 0 Hz does so on
            // every sample.
            if (f <= 0.0 || phase + dt >= 1.0)
                held = noise.Bipolar();
            s = held;
            break;
        }
        phase += dt;
        phase -= std::floor(phase);
        // The envelope comes before the filter, so the low-pass also softens the envelope's own
        // edges.
        const double x = s * env.At(local) * level;
        filtered += filterCoefficient * (x - filtered);
        if (i >= 0)
            out[first + static_cast<std::size_t>(i)] += static_cast<float>(filtered);
    }
}

// One-pole low-pass over the whole buffer; a cut-off of 0 leaves it alone. `warmAsLoop` fits only
// a buffer holding exactly one loop with its tail already folded in, because the warm-up reads it
// as the audio that comes just before.
void LowPassInPlace(std::vector<float>& samples, float cutoff, int rate, bool warmAsLoop)
{
    if (cutoff <= 0.0f || samples.empty())
        return;
    const double a = 1.0 - std::exp(-TwoPi * cutoff / rate);
    double y = 0.0;
    // A loop's filter starts in the state its own end leaves it in, so the seam stays smooth.
    if (warmAsLoop)
        for (float x : samples)
            y += a * (x - y);
    for (float& x : samples)
    {
        y += a * (x - y);
        x = static_cast<float>(y);
    }
}

// True for a tone without a sweep that covers the clip to within one sample at either end. Tuned
// tones still pass, so TuneForLoop and CollectVoices agree on which tones are periodic.
bool SpansLoop(const SynthTone& t, double length, int rate)
{
    return t.start * rate < 1.0 && (t.start + t.duration) * rate >= length * rate - 1.0 &&
           (t.endFrequency == 0.0f || t.endFrequency == t.frequency);
}

// Average frequency multiplier of a vibrato of that depth over whole wobbles (above 1: the
// exponential bends up further than down).
double VibratoMean(float depthSemitones)
{
    // Averages the multiplier over one full wobble at evenly spaced points. Depth 0 gives 1; a
    // depth of 12 semitones gives about 1.124.
    constexpr int Points = 1024;
    double sum = 0.0;
    for (int k = 0; k < Points; ++k)
        sum += std::exp2(depthSemitones / 12.0 * std::sin(TwoPi * k / Points));
    return sum / Points;
}

// Tones that span a whole loop are tuned to whole cycles of it (vibrato included), so the last
// sample leads straight back into the first.
void TuneForLoop(SynthRecipe& r, double length, int rate)
{
    // Rounds the cycles in the loop to a whole number, at least one, and converts back: 440.3 Hz
    // over 1.5 s is 660.45 cycles, rounded to 660, which gives 440 Hz.
    auto whole = [&](double f, double mean)
    { return static_cast<float>(std::max(1.0, std::round(f * length * mean)) / (length * mean)); };
    for (SynthTone& t : r.tones)
    {
        if (!SpansLoop(t, length, rate))
            continue;
        t.start = 0.0f;
        t.duration = static_cast<float>(length);
        t.endFrequency = 0.0f;
        const bool vibrato = t.vibratoRate > 0.0f && t.vibratoDepth > 0.0f;
        // The mean from VibratoMean holds only over whole wobbles, so the rate has to be tuned
        // along with the frequency.
        if (vibrato)
            t.vibratoRate = whole(t.vibratoRate, 1.0);
        if (t.wave != SynthWave::Noise)
            t.frequency = whole(t.frequency, vibrato ? VibratoMean(t.vibratoDepth) : 1.0);
    }
}

// passes: how many loop lengths a loop-spanning tone sounds for (0: the recipe is no loop).
std::vector<Voice> CollectVoices(const SynthRecipe& r, double length, int rate, int passes)
{
    std::vector<Voice> voices;
    for (std::size_t i = 0; i < r.tones.size(); ++i)
    {
        const SynthTone& t = r.tones[i];
        const double span = r.loop && SpansLoop(t, length, rate) ? length * passes : 0.0;
        voices.push_back(
            {&t, t.start, t.duration, t.frequency, t.endFrequency, 1.0, MixSeed(r.seed, i), span});
    }
    const double step = r.sequence.Empty() ? 0.0 : r.sequence.StepSeconds();
    for (std::size_t k = 0; k < r.sequence.tracks.size(); ++k)
    {
        const SynthTrack& track = r.sequence.tracks[k];
        const SynthTone& inst = track.instrument;
        // The instrument's sweep carried over to each note as a ratio: 440 to 880 Hz gives 2, so
        // note 60 glides from 261.6 to 523.3 Hz.
        const double ratio = inst.endFrequency > 0.0f ? inst.endFrequency / inst.frequency : 0.0;
        for (std::size_t j = 0; j < track.notes.size(); ++j)
        {
            const SynthNote& n = track.notes[j];
            const double f = Synthesizer::NoteFrequency(n.note);
            // At 120 bpm and 4 steps per beat a step is 0.125 s, so step 8 with length 4 starts at
            // 1 s and lasts 0.5 s, plus the instrument's own start offset. Adding 1000 keeps track
            // seeds apart from those of the first 1000 tones.
            voices.push_back({&inst, inst.start + n.step * step, n.length * step, f,
                              ratio > 0.0 ? f * ratio : 0.0, n.velocity,
                              MixSeed(MixSeed(r.seed, 1000 + k), j), 0.0});
        }
    }
    return voices;
}

// The unscaled mix of `passes` copies of a sanitised recipe; a single pass of a loop is wrapped.
std::vector<float> RenderMix(const SynthRecipe& sanitised, int passes, int rate, bool wrap)
{
    // A copy, because TuneForLoop edits the tones; the voices point into it until the function
    // returns.
    SynthRecipe r = sanitised;
    const double length = Synthesizer::LengthOf(r);
    if (r.loop)
        TuneForLoop(r, length, rate);
    const auto frames = static_cast<std::size_t>(std::llround(length * rate));
    const std::vector<Voice> voices = CollectVoices(r, length, rate, passes);
    double end = length * passes;
    // Makes room for the tails of the last pass, which are either folded back or cut off below.
    for (const Voice& v : voices)
        end = std::max(end, (passes - 1) * length + v.start + v.duration);
    std::vector<float> mix(static_cast<std::size_t>(std::ceil(end * rate)) + 1, 0.0f);
    for (const Voice& v : voices)
        if (v.span > 0.0)
            RenderVoice(v, rate, mix); // once, across every pass
    // Each voice is taken by value, so the shift for one pass does not carry over into the next.
    // Tails run on into the following pass, as they would in a playing loop.
    for (int p = 0; p < passes; ++p)
        for (Voice v : voices)
            if (v.span == 0.0)
            {
                v.start += p * length;
                RenderVoice(v, rate, mix);
            }
    // Adds everything past the loop's end to its start. The modulo copes with tails longer than
    // the loop: with 1000 frames, samples 1250 and 2250 both land on 250.
    if (wrap && r.loop && frames > 0)
        for (std::size_t i = frames; i < mix.size(); ++i)
            mix[i % frames] += mix[i];
    mix.resize(frames * static_cast<std::size_t>(passes));
    // Comes after the folding, so the filter and its warm-up see the finished loop.
    LowPassInPlace(mix, r.lowPass, rate, wrap && r.loop);
    return mix;
}

double ScaleFor(const std::vector<float>& mix, float peak)
{
    float maxAbs = 0.0f;
    for (float s : mix)
        maxAbs = std::max(maxAbs, std::fabs(s));
    // A peak of 0.8 over a loudest sample of 2 gives 0.4; quiet mixes are raised in the same way.
    // A practically silent mix gets 0, which avoids a division by zero or a huge gain.
    return maxAbs > 1e-9f ? peak / maxAbs : 0.0;
}

int ValidRate(int rate)
{
    if (rate >= AudioClip::MinFrequency && rate <= AudioClip::MaxFrequency)
        return rate;
    Log::Error(
        fmt::format("[Synth] Sample rate {} out of range, using {}", rate, AudioClip::DefaultFrequency));
    return AudioClip::DefaultFrequency;
}

// Range checks that log and replace; `ok` turns false on any replacement.
struct Checker
{
    const std::string& recipe;
    bool loud;
    bool ok = true;

    template <class... A> void Warn(fmt::format_string<A...> f, A&&... a)
    {
        if (loud)
            Log::Warning(fmt::format(f, std::forward<A>(a)...));
        ok = false;
    }

    // An out-of-range value becomes the fallback, not the nearest limit: 1000 bpm turns into 120,
    // not 300. NaN and infinity are replaced too.
    void Float(float& v, float lo, float hi, float fallback, const std::string& path)
    {
        if (std::isfinite(v) && v >= lo && v <= hi)
            return;
        Warn("[Synth] {}: {} = {} out of range [{}, {}], using {}", recipe, path, v, lo, hi, fallback);
        v = fallback;
    }
    void Int(int& v, int lo, int hi, int fallback, const std::string& path)
    {
        if (v >= lo && v <= hi)
            return;
        Warn("[Synth] {}: {} = {} out of range [{}, {}], using {}", recipe, path, v, lo, hi, fallback);
        v = fallback;
    }
    // For members where 0 means off. A value below the minimum switches the feature off instead of
    // being raised: a low-pass of 5 Hz becomes 0.
    void OffOrAtLeast(float& v, float lo, float hi, const std::string& path)
    {
        if (v == 0.0f)
            return;
        Float(v, lo, hi, 0.0f, path);
    }
    template <class T> void Cap(std::vector<T>& v, std::size_t max, const std::string& path)
    {
        if (v.size() <= max)
            return;
        Warn("[Synth] {}: {} has {} entries, keeping the first {}", recipe, path, v.size(), max);
        v.resize(max);
    }
    void Tone(SynthTone& t, const std::string& path)
    {
        const SynthTone d;
        // Noise may run at 0 Hz, which asks for a fresh value every sample; the other waves need a
        // pitch.
        const float minF = t.wave == SynthWave::Noise ? 0.0f : 1.0f;
        Float(t.frequency, minF, Synthesizer::MaxFrequency, d.frequency, path + ".frequency");
        OffOrAtLeast(t.endFrequency, 1.0f, Synthesizer::MaxFrequency, path + ".endFrequency");
        Float(t.start, 0.0f, Synthesizer::MaxLength, 0.0f, path + ".start");
        Float(t.duration, 0.0f, Synthesizer::MaxLength, d.duration, path + ".duration");
        Float(t.volume, 0.0f, 1.0f, d.volume, path + ".volume");
        Float(t.duty, 0.05f, 0.95f, d.duty, path + ".duty");
        Float(t.vibratoRate, 0.0f, 50.0f, 0.0f, path + ".vibratoRate");
        Float(t.vibratoDepth, 0.0f, 12.0f, 0.0f, path + ".vibratoDepth");
        OffOrAtLeast(t.lowPass, 20.0f, Synthesizer::MaxFrequency, path + ".lowPass");
        Float(t.envelope.attack, 0.0f, 10.0f, d.envelope.attack, path + ".attack");
        Float(t.envelope.decay, 0.0f, 10.0f, d.envelope.decay, path + ".decay");
        Float(t.envelope.sustain, 0.0f, 1.0f, d.envelope.sustain, path + ".sustain");
        Float(t.envelope.release, 0.0f, 10.0f, d.envelope.release, path + ".release");
    }
};

} // namespace

// Equal temperament around A4: 69 gives 440 Hz, 60 gives 440 * 2^(-9/12), about 261.6 Hz.
float Synthesizer::NoteFrequency(int midiNote)
{
    return static_cast<float>(440.0 * std::exp2((midiNote - 69) / 12.0));
}

// Repairs the recipe in place and returns true only if nothing had to be replaced. The name is
// filled in first because the messages quote it.
bool Synthesizer::Sanitize(SynthRecipe& r, bool logReplacements)
{
    const bool named = !r.name.empty();
    if (!named)
        r.name = "Unnamed";
    Checker c{r.name, logReplacements};
    if (!named)
        c.Warn("[Synth] A recipe without a name is called 'Unnamed'");
    c.Float(r.length, 0.0f, MaxLength, 0.0f, "length");
    c.Float(r.peak, 0.01f, 1.0f, SynthRecipe{}.peak, "peak");
    c.OffOrAtLeast(r.lowPass, 20.0f, MaxFrequency, "lowPass");
    c.Cap(r.tones, MaxTones, "tones");
    for (std::size_t i = 0; i < r.tones.size(); ++i)
        c.Tone(r.tones[i], fmt::format("tones[{}]", i));
    SynthSequence& s = r.sequence;
    const SynthSequence ds;
    c.Float(s.bpm, 30.0f, 300.0f, ds.bpm, "sequence.bpm");
    c.Int(s.bars, 1, 64, ds.bars, "sequence.bars");
    c.Int(s.beatsPerBar, 1, 16, ds.beatsPerBar, "sequence.beatsPerBar");
    c.Int(s.stepsPerBeat, 1, 16, ds.stepsPerBeat, "sequence.stepsPerBeat");
    // Comes after the checks on tempo and counts, so Seconds() divides by values known to be above
    // zero.
    if (!s.Empty() && s.Seconds() > MaxLength)
    {
        // Whole bars that fit into MaxLength, rounded down but at least one. At 120 bpm with 4
        // beats a bar takes 2 s.
        const int bars =
            std::max(1, static_cast<int>(MaxLength / (s.Seconds() / static_cast<float>(s.bars))));
        c.Warn("[Synth] {}: sequence lasts {:.1f} s, longer than {} s; keeping {} bars", r.name, s.Seconds(),
               MaxLength, bars);
        s.bars = bars;
    }
    c.Cap(s.tracks, MaxTracks, "sequence.tracks");
    // Read after the bars may have been reduced, so notes are checked against the final length.
    // The default 8 * 4 * 4 gives 128 steps, 0 to 127; a note outside them moves to step 0 and is
    // not dropped.
    const int steps = s.Steps();
    for (std::size_t k = 0; k < s.tracks.size(); ++k)
    {
        SynthTrack& t = s.tracks[k];
        const std::string path = fmt::format("sequence.tracks[{}]", k);
        c.Tone(t.instrument, path + ".instrument");
        c.Cap(t.notes, MaxNotesPerTrack, path + ".notes");
        for (std::size_t j = 0; j < t.notes.size(); ++j)
        {
            SynthNote& n = t.notes[j];
            const std::string np = fmt::format("{}.notes[{}]", path, j);
            c.Int(n.step, 0, steps - 1, 0, np + ".step");
            c.Int(n.length, 1, steps, 1, np + ".length");
            c.Int(n.note, 0, 127, 69, np + ".note");
            c.Float(n.velocity, 0.0f, 1.0f, 1.0f, np + ".velocity");
        }
    }
    return c.ok;
}

float Synthesizer::LengthOf(const SynthRecipe& recipe)
{
    SynthRecipe r = recipe;
    // Lengths are asked for often; the replacements are logged when the recipe is generated.
    Sanitize(r, false);
    // An explicit length wins, then the sequence, and only then the end of the last tone; tones do
    // not extend a recipe that has a sequence.
    if (r.length > 0.0f)
        return r.length;
    if (!r.sequence.Empty())
        return r.sequence.Seconds();
    float end = 0.0f;
    for (const SynthTone& t : r.tones)
        end = std::max(end, t.start + t.duration);
    // Start and duration are each limited to MaxLength, but their sum can exceed it.
    return std::min(end, MaxLength);
}

std::shared_ptr<AudioClip> Synthesizer::Generate(const SynthRecipe& recipe, const SynthOptions& options)
{
    SynthRecipe r = recipe;
    Sanitize(r);
    const int rate = ValidRate(options.sampleRate);
    // Skips the rendering but reports the same length, rate and sanitised name as a full clip
    // would have.
    if (!options.generateSamples)
        return AudioClip::MetadataOnly(r.name, LengthOf(r), rate, 1);
    std::vector<float> mix = RenderMix(r, 1, rate, true);
    const double scale = ScaleFor(mix, r.peak);
    for (float& s : mix)
        s = static_cast<float>(s * scale);
    return AudioClip::FromFloat(r.name, rate, 1, std::move(mix));
}

std::vector<float> Synthesizer::RenderPasses(const SynthRecipe& recipe, int passes, int sampleRate)
{
    SynthRecipe r = recipe;
    Sanitize(r);
    const int rate = ValidRate(sampleRate);
    passes = std::clamp(passes, 1, 16);
    // The gain comes from a single wrapped pass, as in Generate, so the passes play at the level
    // of the clip itself.
    const double scale = ScaleFor(RenderMix(r, 1, rate, true), r.peak);
    std::vector<float> mix = RenderMix(r, passes, rate, false);
    // Clamped because that gain was not measured on this mix: overlapping passes can exceed the
    // single pass's loudest sample.
    for (float& s : mix)
        s = static_cast<float>(std::clamp(s * scale, -1.0, 1.0));
    return mix;
}

} // namespace Engine
