#pragma once
// A sound: a name, a length in seconds and, unless it carries metadata only (headless runs), its
// samples. Samples are interleaved frames, mono or stereo, stored as 32-bit float in [-1, 1] or as
// signed 16-bit, at 44.1 kHz or 48 kHz (any rate from 8 kHz to 192 kHz is accepted). A clip is
// immutable once made; back ends convert it to what the device wants. The factories validate their
// input: a bad rate or channel count is logged and replaced, non-finite float samples become
// silence and out-of-range ones are clamped, a trailing partial frame is dropped (logged).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine
{

enum class AudioSampleFormat
{
    None, // metadata only
    Float32,
    Int16
};

class AudioClip
{
  public:
    static constexpr int DefaultFrequency = 44100;
    static constexpr int MinFrequency = 8000;
    static constexpr int MaxFrequency = 192000;

    // Interleaved float samples; channels is 1 or 2.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, int frequency, int channels,
                                                std::vector<float> samples);
    // Interleaved signed 16-bit samples; channels is 1 or 2.
    static std::shared_ptr<AudioClip> FromInt16(std::string name, int frequency, int channels,
                                                std::vector<std::int16_t> samples);
    // A clip that knows its length but holds no samples (headless). A negative or non-finite
    // length is logged and taken as 0.
    static std::shared_ptr<AudioClip> MetadataOnly(std::string name, float lengthSeconds,
                                                   int frequency = DefaultFrequency, int channels = 1);

    const std::string& Name() const { return name_; }
    // Seconds of sound at pitch 1.
    float Length() const { return length_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    // Frames (one sample per channel); for a metadata-only clip, the frames its length stands for.
    std::size_t Frames() const { return frames_; }
    bool HasSamples() const { return format_ != AudioSampleFormat::None; }
    AudioSampleFormat Format() const { return format_; }
    std::span<const float> FloatSamples() const { return floats_; }
    std::span<const std::int16_t> Int16Samples() const { return ints_; }

    // One sample as float in [-1, 1]; 0 outside the clip or when it holds no samples.
    float SampleAt(std::size_t frame, int channel) const;
    // Largest absolute sample value (0 without samples).
    float Peak() const;
    // Interleaved 16-bit samples at the given rate and channel count, linearly resampled; speed
    // above 1 plays faster and higher (pitch). Empty for a metadata-only clip.
    std::vector<std::int16_t> ConvertToInt16(int frequency, int channels, float speed = 1.0f) const;

  private:
    AudioClip() = default;
    static std::shared_ptr<AudioClip> Make(std::string name, int frequency, int channels, std::size_t frames,
                                           AudioSampleFormat format);
    static bool ValidateLayout(const std::string& name, int& frequency, int& channels, std::size_t& samples);

    std::string name_;
    float length_ = 0.0f;
    int frequency_ = DefaultFrequency;
    int channels_ = 1;
    std::size_t frames_ = 0;
    AudioSampleFormat format_ = AudioSampleFormat::None;
    std::vector<float> floats_;
    std::vector<std::int16_t> ints_;
};

} // namespace Engine
