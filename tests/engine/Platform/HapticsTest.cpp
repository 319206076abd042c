/*
 * Checks that a haptic preset turns into a pulse on whatever rumble device is installed, and that
 * the request is logged with or without one. A recording device stands in for hardware, so pulses
 * can be compared with the preset table in the order they were played. The last test uses the SDL
 * device itself and expects a refusal when no controller is there.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <tuple>
#include <vector>

#include "engine/Platform/Haptics.h"
#include "engine/Platform/SdlGameControllerRumble.h"
#include "tests/engine/Platform/RecordingRumble.h"

namespace
{
using Engine::Haptics;
using Preset = Engine::Haptics::EPreset;

TEST(HapticsTest, APresetPlaysItsPulseOnTheRumbleDeviceAndIsRecorded)
{
    Haptics haptics;
    auto device = std::make_unique<EngineTest::RecordingRumble>();
    // Ownership moves into haptics on the next line, so this raw pointer is taken first; it stays
    // usable because haptics outlives every read below.
    EngineTest::RecordingRumble* rumble = device.get();
    haptics.SetDevice(std::move(device));
    const Preset presets[] = {Preset::LightImpact, Preset::MediumImpact, Preset::HeavyImpact,
                              Preset::Success,     Preset::Warning,      Preset::Failure};
    for (const Preset preset : presets)
        haptics.Play(preset);
    // Fatal on a mismatch, because the loop below indexes Pulses by preset position.
    ASSERT_EQ(rumble->Pulses.size(), std::size(presets));
    for (std::size_t i = 0; i < std::size(presets); ++i)
    {
        // The expected pulse comes from PulseOf, so this pins the mapping and the argument order
        // (low, high, milliseconds), not particular strengths.
        const Haptics::Pulse want = Haptics::PulseOf(presets[i]);
        EXPECT_EQ(rumble->Pulses[i],
                  std::make_tuple(want.lowFrequency, want.highFrequency, want.milliseconds))
            << i;
        EXPECT_GT(want.milliseconds, 0u) << i;
    }
    EXPECT_EQ(haptics.Played(), std::vector<Preset>(std::begin(presets), std::end(presets)));
}

TEST(HapticsTest, TheLightImpactIsTheShortestAndWeakestOfTheImpacts)
{
    const Haptics::Pulse light = Haptics::PulseOf(Preset::LightImpact);
    const Haptics::Pulse medium = Haptics::PulseOf(Preset::MediumImpact);
    const Haptics::Pulse heavy = Haptics::PulseOf(Preset::HeavyImpact);
    EXPECT_LT(light.milliseconds, medium.milliseconds);
    EXPECT_LT(medium.milliseconds, heavy.milliseconds);
    EXPECT_LT(light.lowFrequency, medium.lowFrequency);
    EXPECT_LT(medium.lowFrequency, heavy.lowFrequency);
    EXPECT_LT(light.highFrequency, medium.highFrequency);
    EXPECT_LT(medium.highFrequency, heavy.highFrequency);
}

TEST(HapticsTest, WithoutADeviceARequestIsOnlyRecorded)
{
    Haptics haptics;
    EXPECT_EQ(haptics.Device(), nullptr);
    haptics.Play(Preset::LightImpact);
    EXPECT_EQ(haptics.Count(Preset::LightImpact), 1u);
}

TEST(HapticsTest, TheGameControllerRumbleWithNoControllerConnectedRefusesThePulse)
{
    Engine::SdlGameControllerRumble rumble;
    // A connected joystick could accept the pulse and make the expectation below meaningless.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0 && SDL_NumJoysticks() > 0)
        GTEST_SKIP() << "a joystick is connected to this machine";
    EXPECT_FALSE(rumble.Rumble(0x1800, 0x5000, 40));
    EXPECT_FALSE(rumble.Rumble(0x1800, 0x5000, 40)) << "asked again, still nothing to pulse";
}

} // namespace
