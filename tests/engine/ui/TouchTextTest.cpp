#include "engine/ui/TouchText.hpp"

#include "UiFixture.hpp"
#include "engine/ui/InputStyle.hpp"
#include "engine/ui/TextLabel.hpp"

using namespace Engine;
using namespace EngineUiTests;

namespace {

class TouchTextTest : public UiFixture {
protected:
    TextLabel& MakeHint(const std::string& keys, const std::string& touch) {
        GameObject& object = MakeRect(MakeCanvas(), "Hint", {0, 0});
        object.SetActive(false);
        auto& label = object.AddComponent<TextLabel>();
        label.SetText(keys);
        object.AddComponent<TouchText>().touchText = touch;
        object.SetActive(true);
        return label;
    }
    InputStyle& style = world.Service<InputStyle>();
};

TEST_F(TouchTextTest, TheLabelSpeaksOfTouchWhileTouchIsTheWayOfPlaying) {
    TextLabel& label = MakeHint("Move with WASD", "Drag to move");
    Frame();
    EXPECT_EQ(label.Text(), "Move with WASD");
    style.SetTouch(true);
    Frame();
    EXPECT_EQ(label.Text(), "Drag to move");
    style.SetTouch(false);
    Frame();
    EXPECT_EQ(label.Text(), "Move with WASD") << "keys again bring the label's own text back";
}

TEST_F(TouchTextTest, AHintShownWhileTouchIsAlreadyTheWaySpeaksOfTouchAtOnce) {
    style.SetTouch(true);
    TextLabel& label = MakeHint("Move with WASD", "Drag to move");
    EXPECT_EQ(label.Text(), "Drag to move") << "before its first frame";
    style.SetTouch(false);
    Frame();
    EXPECT_EQ(label.Text(), "Move with WASD");
}

TEST_F(TouchTextTest, WithoutATouchTextTheLabelKeepsItsOwn) {
    style.SetTouch(true);
    TextLabel& label = MakeHint("Move with WASD", "");
    Frame();
    EXPECT_EQ(label.Text(), "Move with WASD");
}

} // namespace
