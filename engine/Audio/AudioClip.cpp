/*
 * Builds sound clips from float samples, 16-bit samples or a bare length, and reads or resamples
 * them. Each factory first passes its arguments through ValidateLayout, which corrects them in
 * place, then has Make fill the common fields, and finally moves in the samples if there are any.
 * Readers rely on that order: the sample vector holds exactly frames_ * channels_ values.
 * ConvertToInt16 reads through SampleAt, so it handles both stored formats alike.
 */
#include "engine/Audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"

namespace Engine
{

bool AudioClip::ValidateLayout(const std::string& name, int& frequency, int& channels, std::size_t& samples)
{
    bool ok = true;
    if (frequency < MinFrequency || frequency > MaxFrequency)
    {
        Log::Error(fmt::format("[Audio] Clip '{}': sample rate {} out of range, using {}", name, frequency,
                               DefaultFrequency));
        frequency = DefaultFrequency;
        ok = false;
    }
    if (channels != 1 && channels != 2)
    {
        Log::Error(fmt::format("[Audio] Clip '{}': {} channels not supported, using mono", name, channels));
        channels = 1;
        ok = false;
    }
    // channels is already 1 or 2 here, which keeps the remainder from dividing by zero. Seven
    // stereo samples become 6, or three frames; this correction alone does not make the result
    // false.
    if (samples % static_cast<std::size_t>(channels) != 0)
    {
        Log::Warning(fmt::format("[Audio] Clip '{}': dropping a partial trailing frame", name));
        samples -= samples % static_cast<std::size_t>(channels);
    }
    return ok;
}

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, int frequency, int channels, std::size_t frames,
                                           AudioSampleFormat format)
{
    // The constructor is private, so make_shared cannot reach it. The factories pass a frequency
    // that ValidateLayout has forced into range, so the length division never meets a zero.
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name_ = std::move(name);
    c->frequency_ = frequency;
    c->channels_ = channels;
    c->frames_ = frames;
    c->length_ = static_cast<float>(static_cast<double>(frames) / frequency);
    c->format_ = format;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int frequency, int channels,
                                                std::vector<float> samples)
{
    std::size_t n = samples.size();
    ValidateLayout(name, frequency, channels, n);
    samples.resize(n);
    // std::clamp would let NaN through, so the finite test comes first; it also turns infinities
    // into silence.
    for (float& s : samples)
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    auto c = Make(std::move(name), frequency, channels, n / static_cast<std::size_t>(channels),
                  AudioSampleFormat::Float32);
    c->floats_ = std::move(samples);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, int frequency, int channels,
                                                std::vector<std::int16_t> samples)
{
    std::size_t n = samples.size();
    ValidateLayout(name, frequency, channels, n);
    samples.resize(n);
    auto c = Make(std::move(name), frequency, channels, n / static_cast<std::size_t>(channels),
                  AudioSampleFormat::Int16);
    c->ints_ = std::move(samples);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::MetadataOnly(std::string name, float lengthSeconds, int frequency,
                                                   int channels)
{
    std::size_t none = 0;
    ValidateLayout(name, frequency, channels, none);
    if (!std::isfinite(lengthSeconds) || lengthSeconds < 0.0f)
    {
        Log::Error(fmt::format("[Audio] Clip '{}': invalid length, using 0", name));
        lengthSeconds = 0.0f;
    }
    // Make derives the length from whole frames, which loses short values: 0.00001 s at 44100 Hz
    // is 0.441 frames, rounds to 0 and would give length 0.
    auto c = Make(std::move(name), frequency, channels,
                  static_cast<std::size_t>(std::llround(static_cast<double>(lengthSeconds) * frequency)),
                  AudioSampleFormat::None);
    c->length_ = lengthSeconds; // exactly as asked, not rounded to whole frames
    return c;
}

float AudioClip::SampleAt(std::size_t frame, int channel) const
{
    if (frame >= frames_ || channel < 0 || channel >= channels_)
        return 0.0f;
    // Frame 3, channel 1 of a stereo clip sits at index 3 * 2 + 1 = 7.
    const std::size_t i = frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel);
    switch (format_)
    {
    case AudioSampleFormat::Float32:
        return floats_[i];
    case AudioSampleFormat::Int16:
        // Dividing by 32768 maps -32768 to exactly -1, while 32767 lands just below 1.
        return static_cast<float>(ints_[i]) / 32768.0f;
    case AudioSampleFormat::None:
        break;
    }
    return 0.0f;
}

float AudioClip::Peak() const
{
    float peak = 0.0f;
    // A clip fills at most one of the two vectors, so at least one of these loops does nothing.
    for (float s : floats_)
        peak = std::max(peak, std::fabs(s));
    for (std::int16_t s : ints_)
        peak = std::max(peak, std::fabs(static_cast<float>(s) / 32768.0f));
    return peak;
}

std::vector<std::int16_t> AudioClip::ConvertToInt16(int frequency, int channels, float speed) const
{
    std::vector<std::int16_t> out;
    // An empty clip must leave here because frames_ - 1 below is unsigned and would wrap. Writing
    // the speed test as a negation also rejects NaN.
    if (!HasSamples() || frames_ == 0 || frequency <= 0 || channels <= 0 || !(speed > 0.0f))
        return out;
    // Source frames advanced per output frame.
    const double step = static_cast<double>(frequency_) * speed / frequency;
    // Counts the output positions that fall no later than the last source frame. With 100 frames
    // at 22050 Hz going to 44100 Hz at speed 1, step is 0.5 and the count is floor(99 / 0.5) + 1 =
    // 199; the last position is 198 * 0.5 = 99.
    const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(frames_ - 1) / step)) + 1;
    out.reserve(outFrames * static_cast<std::size_t>(channels));
    auto sample = [&](std::size_t frame, int outChannel)
    {
        // Mono is copied to every output channel and stereo is averaged down to mono. Output
        // channels beyond the second repeat the source's second channel.
        if (channels_ == 1)
            return SampleAt(frame, 0);
        if (channels == 1)
            return 0.5f * (SampleAt(frame, 0) + SampleAt(frame, 1));
        return SampleAt(frame, std::min(outChannel, channels_ - 1));
    };
    for (std::size_t i = 0; i < outFrames; ++i)
    {
        // Multiplying by the index, rather than adding step each time, keeps rounding errors from
        // building up over a long clip.
        const double pos = static_cast<double>(i) * step;
        const auto f0 = static_cast<std::size_t>(pos);
        const float t = static_cast<float>(pos - static_cast<double>(f0));
        for (int ch = 0; ch < channels; ++ch)
        {
            const float a = sample(f0, ch);
            // The last frame has no successor and is blended with itself; SampleAt past the end
            // returns 0 and would pull the sound towards silence.
            const float b = f0 + 1 < frames_ ? sample(f0 + 1, ch) : a;
            const float v = std::clamp(a + (b - a) * t, -1.0f, 1.0f);
            // Scaling by 32767 keeps full scale within 16 bits: 1 becomes 32767 and -1 becomes
            // -32767.
            out.push_back(static_cast<std::int16_t>(std::lrint(v * 32767.0f)));
        }
    }
    return out;
}

} // namespace Engine
