/*
 * Builds audio clips from samples in memory and checks their length, the repair of bad input and
 * the conversion to 16-bit output. No sound device or file takes part. Expected values come from
 * the sample counts and, for resampling, from the sine formula itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Log.h"

using namespace Engine;

namespace
{

TEST(AudioClipTest, LengthComesFromFramesAndRate)
{
    struct Case
    {
        int rate, channels;
        std::size_t samples;
        float seconds;
    };
    // Samples count all channels together: 48000 samples in stereo are 24000 frames, which last
    // 0.5 s at 48000 Hz.
    for (Case c : {Case{44100, 1, 44100, 1.0f}, Case{48000, 2, 48000, 0.5f}, Case{48000, 1, 12000, 0.25f}})
    {
        auto clip = AudioClip::FromFloat("S_Test", c.rate, c.channels, std::vector<float>(c.samples, 0.1f));
        EXPECT_FLOAT_EQ(clip->Length(), c.seconds) << c.rate << "/" << c.channels;
        EXPECT_EQ(clip->Frames(), c.samples / static_cast<std::size_t>(c.channels));
        EXPECT_EQ(clip->Format(), AudioSampleFormat::Float32);
    }
    auto ints = AudioClip::FromInt16("S_Int", 44100, 2, std::vector<std::int16_t>(4410 * 2, -16384));
    EXPECT_FLOAT_EQ(ints->Length(), 0.1f);
    EXPECT_EQ(ints->Format(), AudioSampleFormat::Int16);
    // 16-bit samples are scaled by 32768, so -16384 reads as -0.5. Peak is a magnitude and
    // therefore positive.
    EXPECT_FLOAT_EQ(ints->SampleAt(10, 1), -0.5f);
    EXPECT_FLOAT_EQ(ints->Peak(), 0.5f);
}

TEST(AudioClipTest, MetadataOnlyClipsKnowTheirLengthAndHoldNoSamples)
{
    auto clip = AudioClip::MetadataOnly("Music_Loop", 12.8f);
    EXPECT_FALSE(clip->HasSamples());
    EXPECT_FLOAT_EQ(clip->Length(), 12.8f);
    // Without samples the frame count is worked out from the length at the default rate: 12.8 *
    // 44100 = 564480.
    EXPECT_EQ(clip->Frames(), 564480u);
    EXPECT_EQ(clip->SampleAt(5, 0), 0.0f);
    EXPECT_TRUE(clip->ConvertToInt16(48000, 2).empty());
}

TEST(AudioClipTest, BadLayoutsAndSamplesAreLoggedAndRepaired)
{
    LogCapture log;
    auto rate = AudioClip::FromFloat("S_Rate", 100, 1, std::vector<float>(441, 0.0f));
    EXPECT_EQ(rate->Frequency(), AudioClip::DefaultFrequency);
    EXPECT_TRUE(log.Contains("[Audio] Clip 'S_Rate': sample rate 100 out of range, using 44100"));

    auto channels = AudioClip::FromFloat("S_Six", 44100, 6, std::vector<float>(6, 0.0f));
    EXPECT_EQ(channels->Channels(), 1);
    EXPECT_TRUE(log.Contains("[Audio] Clip 'S_Six': 6 channels not supported, using mono"));

    auto partial = AudioClip::FromFloat("S_Odd", 44100, 2, {0.1f, 0.2f, 0.3f});
    // Three samples in stereo make one whole frame; the third has no partner and is dropped.
    EXPECT_EQ(partial->Frames(), 1u);
    EXPECT_TRUE(log.Contains("[Audio] Clip 'S_Odd': dropping a partial trailing frame"));

    auto wild = AudioClip::FromFloat("S_Wild", 44100, 1, {NAN, 3.0f, -INFINITY, -0.5f});
    // NaN and infinity become silence, while a finite value that is too large is clamped, so 3.0
    // becomes 1.0.
    EXPECT_EQ(wild->SampleAt(0, 0), 0.0f);
    EXPECT_EQ(wild->SampleAt(1, 0), 1.0f);
    EXPECT_EQ(wild->SampleAt(2, 0), 0.0f);
    EXPECT_EQ(wild->SampleAt(3, 0), -0.5f);

    auto negative = AudioClip::MetadataOnly("S_Neg", -2.0f);
    EXPECT_EQ(negative->Length(), 0.0f);
    EXPECT_TRUE(log.Contains("[Audio] Clip 'S_Neg': invalid length, using 0"));
}

TEST(AudioClipTest, ConversionResamplesMixesAndPitches)
{
    // A 441 Hz sine, one second at 44.1 kHz, mono.
    std::vector<float> sine(44100);
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = 0.5f * static_cast<float>(
                             std::sin(2.0 * 3.141592653589793 * 441.0 * static_cast<double>(i) / 44100.0));
    auto clip = AudioClip::FromFloat("S_Sine", 44100, 1, sine);

    const auto stereo48 = clip->ConvertToInt16(48000, 2);
    EXPECT_NEAR(static_cast<double>(stereo48.size()) / 2.0, 48000.0, 2.0);
    for (std::size_t i = 0; i < stereo48.size(); i += 2)
        ASSERT_EQ(stereo48[i], stereo48[i + 1]); // mono goes to both sides
    // Left and right alternate, so index 2 * 12 is the left sample of frame 12. The peak is 0.5 *
    // 32767, about 16383, and the tolerance of 60 leaves room for interpolation error.
    EXPECT_NEAR(stereo48[2 * 12], 16383.0 * std::sin(2.0 * 3.141592653589793 * 441.0 * 12.0 / 48000.0), 60.0);

    const auto doubled = clip->ConvertToInt16(44100, 1, 2.0f);
    EXPECT_NEAR(static_cast<double>(doubled.size()), 22050.0, 1.0); // twice the speed: half as long
    // Double pitch also doubles the tone, from 441 to 882 Hz.
    EXPECT_NEAR(doubled[10], 16383.0 * std::sin(2.0 * 3.141592653589793 * 882.0 * 10.0 / 44100.0), 60.0);

    auto lr = AudioClip::FromFloat("S_LR", 44100, 2, {1.0f, -1.0f, 0.5f, 0.5f});
    const auto mono = lr->ConvertToInt16(44100, 1);
    ASSERT_EQ(mono.size(), 2u);
    // Mixing to mono averages the sides: (1 - 1) / 2 is silence, and (0.5 + 0.5) / 2 = 0.5 gives
    // 16384 after rounding.
    EXPECT_EQ(mono[0], 0);
    EXPECT_EQ(mono[1], 16384);
}

} // namespace
