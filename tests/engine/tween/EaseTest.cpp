#include "engine/tween/Ease.hpp"

#include <boost/describe/enum_from_string.hpp>
#include <gtest/gtest.h>
#include <initializer_list>

using namespace Engine;

namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from the textbook curves.
constexpr EasePoint Points[] = {
    {Ease::Linear, 0.25f, 0.25f},       {Ease::Linear, 0.7f, 0.7f},
    {Ease::InQuad, 0.5f, 0.25f},        {Ease::InQuad, 0.3f, 0.09f},
    {Ease::OutQuad, 0.25f, 0.4375f},    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.9f, 0.99f},       {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.5f, 0.5f},      {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},      {Ease::InCubic, 0.2f, 0.008f},
    {Ease::OutCubic, 0.5f, 0.875f},     {Ease::OutCubic, 0.25f, 0.578125f},
    {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.75f, 0.9375f},
};

constexpr Ease AllEases[] = {Ease::Linear,  Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad,
                             Ease::InCubic, Ease::OutCubic, Ease::InOutCubic};

TEST(EaseTest, CurvesMatchTheirFormulasAtSamplePoints) {
    for (const auto& p : Points)
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-6f)
            << "ease " << static_cast<int>(p.ease) << " at t = " << p.t;
}

TEST(EaseTest, EveryCurveRunsFromExactlyZeroToExactlyOneAndClampsOutsideTheRange) {
    for (Ease ease : AllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(EaseValue(ease, 0), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1), 1.0f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
        float previous = 0;
        for (int i = 1; i <= 100; ++i) {
            const float v = EaseValue(ease, i / 100.0f);
            EXPECT_GE(v, previous) << "the curves used here never turn back, at t = " << i / 100.0f;
            previous = v;
        }
    }
}

TEST(EaseTest, EasesAreNamedForAuthoredData) {
    for (auto [name, ease] : {std::pair{"OutQuad", Ease::OutQuad}, std::pair{"InCubic", Ease::InCubic}}) {
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(boost::describe::enum_from_string(name, parsed)) << name;
        EXPECT_EQ(parsed, ease);
    }
}

} // namespace
