#include "engine/ui/InputField.hpp"

#include "UiFixture.hpp"
#include "engine/ui/CanvasGroup.hpp"

using namespace Engine;
using namespace EngineUiTests;

namespace {

class InputFieldTest : public UiFixture {
protected:
    InputFieldTest() {
        MakeEventSystem();
        GameObject& canvas = MakeCanvas();
        field = &MakeImage(canvas, "Level", {0, 0}).AddComponent<InputField>();
        field->SetText("Dungeon");
        MakeImage(canvas, "Elsewhere", {0, 400});
    }
    void Type(const std::string& text) {
        input.TypeText(text);
        Frame();
    }
    InputField* field = nullptr;
};

TEST_F(InputFieldTest, TypedTextGoesToTheFieldLastClicked) {
    Type("X");
    EXPECT_EQ(field->Text(), "Dungeon") << "nothing is focused yet";
    Tap({0, 0});
    EXPECT_TRUE(field->IsFocused());
    Type("_2");
    input.EraseText();
    input.TypeText("3é");
    input.EraseText();
    input.EraseText();
    Type("4");
    EXPECT_EQ(field->Text(), "Dungeon_4");
}

TEST_F(InputFieldTest, ErasingRemovesWholeCharactersAndStopsAtEmpty) {
    field->SetText("aé€😀");
    Tap({0, 0});
    const char* expected[] = {"aé€", "aé", "a", "", ""};
    for (const char* text : expected) {
        input.EraseText();
        Frame();
        EXPECT_EQ(field->Text(), text);
    }
}

TEST_F(InputFieldTest, APressElsewhereOrALockedFieldTakesNoText) {
    Tap({0, 0});
    Tap({0, 400});
    EXPECT_FALSE(field->IsFocused());
    Type("X");
    EXPECT_EQ(field->Text(), "Dungeon");

    Tap({0, 0});
    field->SetInteractable(false);
    Type("Y");
    EXPECT_EQ(field->Text(), "Dungeon") << "locked after it was focused";
    field->SetInteractable(true);
    field->Owner().AddComponent<CanvasGroup>().SetInteractable(false);
    Tap({0, 400});
    Tap({0, 0});
    EXPECT_FALSE(field->IsFocused()) << "a click on a locked field does not focus it";
}

} // namespace
