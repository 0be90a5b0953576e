#include "game/battle/ui/UILoadingProgress.hpp"

#include "ScreenFixture.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace BattleUiTests;
using Tessivar::Battle::UI::UILoadingProgress;

namespace {

class UILoadingProgressTest : public ScreenTest {
protected:
    UILoadingProgressTest() {
        bar = &Screen<UILoadingProgress>("Progress");
        fill = &Make<Engine::Image>("Fill", &bar->Owner());
        fill->SetFillAmount(0.25f);
        label = &Make<Engine::TextLabel>("Percent", &bar->Owner());
        label->SetText("Loading");
        SetRef(*bar, "fill", *fill);
        SetRef(*bar, "percentTxt", *label);
    }

    UILoadingProgress* bar = nullptr;
    Engine::Image* fill = nullptr;
    Engine::TextLabel* label = nullptr;
};

TEST_F(UILoadingProgressTest, ClimbsHalfAPercentATickAndStopsAtAHundred) {
    bar->Owner().SetActive(true);
    Frames(1); // its first frame starts the animation; the first step is one tick later
    EXPECT_EQ(label->Text(), "Loading");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);

    const char* first[] = {"0%", "1%", "1%", "2%", "2%", "3%"};
    for (int step = 1; step <= 200; ++step) {
        Frames(1);
        SCOPED_TRACE(step);
        if (step <= static_cast<int>(std::size(first))) {
            EXPECT_EQ(label->Text(), first[step - 1]);
        }
        EXPECT_EQ(label->Text(), std::to_string(step / 2) + "%");
        EXPECT_FLOAT_EQ(fill->FillAmount(), static_cast<float>(step) * 0.5f / 100);
    }
    EXPECT_EQ(label->Text(), "100%");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);

    Frames(20);
    EXPECT_EQ(label->Text(), "100%") << "the bar stops at 100";
}

TEST_F(UILoadingProgressTest, StepsByGameTimeNotByFrames) {
    // Frames of 0.01 s: a step every third frame, so 60 frames make 20 steps.
    bar->Owner().SetActive(true);
    Frames(1, 0.01f);
    Frames(60, 0.01f);
    EXPECT_EQ(label->Text(), "10%");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.1f);
}

} // namespace
