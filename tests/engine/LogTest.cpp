/*
 * Logs a plain and a formatted message under a live capture, then queries it.
 */
#include <gtest/gtest.h>

#include "engine/Core/Log.h"

TEST(Log, CaptureSeesExactTextsAndCountsErrors)
{
    Engine::LogCapture cap;
    Engine::Log::Info("hello");
    Engine::Log::Errorf("[ERROR] {} broke", "pool");
    EXPECT_TRUE(cap.Contains("hello"));
    EXPECT_TRUE(cap.Contains("[ERROR] pool broke"));
    // A prefix of a captured message must not match; only the whole text does.
    EXPECT_FALSE(cap.Contains("[ERROR] pool"));
    EXPECT_EQ(cap.ErrorCount(), 1u);
}
