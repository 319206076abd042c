#include <gtest/gtest.h>

#include <string>

#include "engine/Core/Log.h"
#include "services/Ostrel/MediationCustomSettings.h"

namespace
{
using Ostrel::MediationCustomSettings;

struct BackgroundCase
{
    const char* name;
    const char* background; // the JSON of "BannerBackground"
    Engine::Color expected;
    std::size_t errors;
};

class BannerBackgroundTest : public ::testing::TestWithParam<BackgroundCase>
{
};

// The banner's background is a colour: four components from 0 to 1. Anything else is refused whole
// (transparent black, one error line), so no component outside a colour's range reaches the banner.
TEST_P(BannerBackgroundTest, IsFourComponentsFromZeroToOneOrTransparentBlack)
{
    const BackgroundCase& c = GetParam();
    Engine::LogCapture log;
    const MediationCustomSettings s = MediationCustomSettings::FromText(
        std::string(R"({"Mediation": {"BannerBackground": )") + c.background + "}}", "services.json");
    EXPECT_EQ(s.BannerBackground, c.expected);
    EXPECT_EQ(log.ErrorCount(), c.errors);
}

const Engine::Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
INSTANTIATE_TEST_SUITE_P(
    Values, BannerBackgroundTest,
    ::testing::Values(BackgroundCase{"InRange", "[0.25, 0.5, 0.75, 1]", {0.25f, 0.5f, 0.75f, 1.0f}, 0},
                      BackgroundCase{"Bounds", "[0, 1, 0, 1]", {0.0f, 1.0f, 0.0f, 1.0f}, 0},
                      BackgroundCase{"AboveOne", "[1, 2, 0, 0.5]", Clear, 1},
                      BackgroundCase{"Negative", "[0, 0, -0.5, 1]", Clear, 1},
                      BackgroundCase{"BeyondAFloat", "[1e300, 0, 0, 1]", Clear, 1},
                      BackgroundCase{"ThreeNumbers", "[0, 0, 0]", Clear, 1},
                      BackgroundCase{"NotNumbers", "[\"0\", 0, 0, 1]", Clear, 1}),
    [](const ::testing::TestParamInfo<BackgroundCase>& info) { return std::string(info.param.name); });
} // namespace
