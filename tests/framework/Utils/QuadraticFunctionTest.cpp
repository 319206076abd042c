#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/General/Persistence/RecordJson.h"
#include "framework/Utils/CubicFunction.h"
#include "framework/Utils/QuadraticFunction.h"

using Corvant::CubicFunction;
using Corvant::QuadraticFunction;

TEST(QuadraticFunctionTest, ValueAndRoots)
{
    struct Case
    {
        // Coefficients, the value to reach and the expected x, filled by position in the table
        // below.
        float a, b, c, value, root;
    };
    const Case cases[] = {
        {1, 0, 0, 4, 2},     // the positive root
        {0, 2, 1, 5, 2},     // linear
        {0, 0, 3, 7, 7},     // flat: the value itself
        {1, -4, 4, 0, 2},    // zero discriminant: -B / 2A
        {-1, 0, 9, 0, 3},    // (sqrt(D) - B) / 2A is -3: the other root
        {1, 2, 0, 3, 1},     // x^2 + 2x = 3
        {1, 0, 10, 5, 0},    // never reaches 5: the vertex
        {2, -8, 1, -100, 2}, // never reaches -100: the vertex at x = 2
    };
    for (const Case& c : cases)
    {
        const QuadraticFunction f{c.a, c.b, c.c};
        const float x = f.GetPositiveRootFor(c.value);
        EXPECT_FLOAT_EQ(x, c.root) << c.a << " " << c.b << " " << c.c << " for " << c.value;
    }
    EXPECT_FLOAT_EQ((QuadraticFunction{1, 2, 3}).Value(2), 11);
}

TEST(QuadraticFunctionTest, NonFiniteCoefficientsAnswerZeroNotNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The tiny 1e-45f is not zero, so a plain A == 0 test would not catch it before the division
    // by 2A.
    for (const QuadraticFunction f : {QuadraticFunction{nan, 1, 1}, QuadraticFunction{1, nan, 1},
                                      QuadraticFunction{0, 0, 0}, QuadraticFunction{1e-45f, 0, 0}})
    {
        const float x = f.GetPositiveRootFor(nan);
        EXPECT_TRUE(std::isfinite(x));
    }
    // Squaring 1e30 goes past the float range, and the answer must then be exactly 0.
    EXPECT_EQ((QuadraticFunction{1e-45f, 1e30f, 0}).GetPositiveRootFor(1e30f), 0.0f); // overflows
}

TEST(QuadraticFunctionTest, ReadsFromConfigurationJson)
{
    QuadraticFunction f;
    std::string error;
    ASSERT_TRUE(Corvant::RecordJson<QuadraticFunction>::Read(
        nlohmann::ordered_json::parse(R"({"A":1.5,"B":2,"C":-1})"), f, error));
    EXPECT_FLOAT_EQ(f.A, 1.5f);
    EXPECT_FLOAT_EQ(f.B, 2.0f);
    EXPECT_FLOAT_EQ(f.C, -1.0f);
    // Text where a number belongs makes Read return false.
    EXPECT_FALSE(Corvant::RecordJson<QuadraticFunction>::Read(nlohmann::ordered_json::parse(R"({"A":"x"})"),
                                                              f, error));
    // Comparing the dumped text fixes the member order as well as the values.
    EXPECT_EQ(Corvant::RecordJson<QuadraticFunction>::Write(QuadraticFunction{1, 0, 2}).dump(),
              R"({"A":1.0,"B":0.0,"C":2.0})");
}

TEST(CubicFunctionTest, Value)
{
    // With x = 2 the terms are 8, -2 * 4, 3 * 2 and -4, which sum to 2.
    EXPECT_FLOAT_EQ((CubicFunction{1, -2, 3, -4}).Value(2), 8 - 8 + 6 - 4);
    EXPECT_FLOAT_EQ(CubicFunction{}.Value(123), 0);
}

TEST(QuadraticFunctionTest, AValueIsReachedUnlessAParabolaHasNoRootForIt)
{
    struct Case
    {
        float A, B, C, value;
        bool bReached;
    };
    const Case cases[] = {
        {10.0f, 0.0f, 0.0f, 45.0f, true},  // 2.12
        {10.0f, 0.0f, 0.0f, -1.0f, false}, // below the vertex of an upward parabola
        {-1.0f, 10.0f, 0.0f, 25.0f, true}, // the top of a downward one
        {-1.0f, 10.0f, 0.0f, 30.0f, false}, {0.0f, 2.0f, 1.0f, -100.0f, true}, // a line reaches everything
        {0.0f, 0.0f, 3.0f, 7.0f, true}, // a constant answers the value itself
    };
    for (const Case& c : cases)
    {
        Corvant::QuadraticFunction f;
        f.A = c.A;
        f.B = c.B;
        f.C = c.C;
        EXPECT_EQ(f.HasRootFor(c.value), c.bReached) << c.A << " " << c.B << " " << c.C << " " << c.value;
    }
}
