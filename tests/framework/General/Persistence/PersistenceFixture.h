/*
 * Fixes the settings and the install identifier before each test body runs, so the scrambling key
 * is known and a test can build or read stored entries itself through TestKey().
 */
#pragma once
// A fresh world whose framework settings and install identifier are known, so scrambled entries
// can be asserted byte for byte.

#include <string>

#include "engine/Core/World.h"
#include "engine/Prefs/Prefs.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/Utils/FrameworkSettings.h"
#include "tests/engine/EngineTestUtil.h"

namespace FrameworkTest
{

inline constexpr const char* TestInstallId = "6f1c2b9e-3d4a-4b7c-9e21-0a5b8c7d6e3f";
inline constexpr const char* TestSuffix = "TestSuffix!";
inline constexpr const char* TestIdKey = "TestInsId";

inline Corvant::FrameworkSettings TestSettings()
{
    Corvant::FrameworkSettings s;
    s.ScrambleKeySuffix = TestSuffix;
    s.InstallIdKey = TestIdKey;
    return s;
}

class PersistenceTest : public EngineTest::WorldTest
{
  protected:
    PersistenceTest()
    {
        Corvant::FrameworkSettings::Install(TestSettings());
        prefs().SetString(TestIdKey, TestInstallId);
    }
    // The generator is static and outlives the world, so one set by a test must be cleared here.
    ~PersistenceTest() override { Corvant::Persistence::SetInstallIdGenerator({}); }
    Engine::Prefs& prefs() { return world->GetService<Engine::Prefs>(); }
    Engine::ManualClock& clock() { return static_cast<Engine::ManualClock&>(world->GetClock()); }
    // Identifier first, then suffix: 36 + 11 = 47 characters.
    static std::string TestKey() { return std::string(TestInstallId) + TestSuffix; }
};

} // namespace FrameworkTest
