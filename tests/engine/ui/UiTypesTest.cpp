#include "UiFixture.hpp"
#include "engine/reflect/Registry.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Draggable.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/TextLabel.hpp"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Engine;
using namespace EngineUiTests;

namespace {

/// A content root in a fresh temporary folder, removed afterwards.
class TempContent {
public:
    TempContent() {
        root = std::filesystem::temp_directory_path() / ("elements-ui-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "scenes");
    }
    ~TempContent() { std::filesystem::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(root / relative) << text;
    }
    std::filesystem::path root;
};

TEST(UiTypesTest, EveryComponentIsRegisteredUnderItsEngineName) {
    RegisterUiTypes();
    RegisterUiTypes(); // twice is harmless
    const char* components[] = {"Engine.RectTransform", "Engine.Canvas",      "Engine.CanvasGroup",
                                "Engine.Image",         "Engine.TextLabel",   "Engine.Button",
                                "Engine.InputField",    "Engine.EventSystem", "Engine.Draggable",
                                "Engine.TouchText"};
    for (const char* name : components) {
        const Reflect::TypeInfo* type = Reflect::Registry::Instance().Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->createComponent) << name;
    }
    EXPECT_FALSE(Reflect::Registry::Instance().Find("Engine.Graphic")->createComponent)
        << "the base of images and labels is not placed on its own";
    EXPECT_NE(Reflect::Registry::Instance().Find("Engine.ImageFill"), nullptr);
    EXPECT_NE(Reflect::Registry::Instance().Find("Engine.CanvasScaleMode"), nullptr);
}

class AuthoredUiTest : public UiFixture {
protected:
    AuthoredUiTest() {
        world.SetContentRoot(content.root);
        content.Write("scenes/Menu.json", R"({"objects": [
            {"name": "Events", "components": [{"type": "Engine.EventSystem"}]},
            {"name": "Canvas", "components": [
                {"type": "Engine.RectTransform"},
                {"type": "Engine.Canvas", "referenceSize": [1000, 1000], "scaleMode": "MatchWidth", "sortOrder": 3}],
             "children": [
                {"name": "Bar", "position": [0, -20, 0], "components": [
                    {"type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                     "sizeDelta": [-100, 40]},
                    {"type": "Engine.Image", "sprite": "bar", "color": [1, 0, 0], "fillAmount": 1.7,
                     "fillMethod": "Horizontal", "raycastTarget": false}]},
                {"name": "Hint", "components": [
                    {"type": "Engine.RectTransform"},
                    {"type": "Engine.TextLabel", "text": "Lv.1", "color": [0, 0, 1, 0.5]},
                    {"type": "Engine.CanvasGroup", "alpha": -2, "interactable": false, "blocksRaycasts": false}]},
                {"name": "Card", "position": [0, 300, 0], "components": [
                    {"type": "Engine.RectTransform", "sizeDelta": [200, 300]},
                    {"type": "Engine.Image"},
                    {"type": "Engine.Draggable", "horizontal": false},
                    {"type": "Engine.Button", "interactable": false},
                    {"type": "Engine.InputField", "text": "Forest", "interactable": false}]}]}]})");
        world.LoadScene("Menu");
        canvas = world.ActiveScene().FindRoot("Canvas");
    }
    TempContent content;
    GameObject* canvas = nullptr;
};

TEST_F(AuthoredUiTest, AuthoredFieldsAreLoadedAndOutOfRangeValuesReadInRange) {
    ASSERT_NE(canvas, nullptr);
    auto& c = *canvas->GetComponent<Canvas>();
    EXPECT_EQ(c.ScaleMode(), CanvasScaleMode::MatchWidth);
    EXPECT_EQ(c.SortOrder(), 3);
    EXPECT_EQ(c.Size(), (Vector2{1000, 2000})) << "the 500 x 1000 screen, matched by width";

    GameObject& bar = *canvas->FindChild("Bar");
    auto& barRect = *bar.GetComponent<RectTransform>();
    EXPECT_EQ(barRect.Size(), (Vector2{900, 40}));
    EXPECT_EQ(barRect.AnchoredPosition(), (Vector2{0, 480}))
        << "the authored position, read at the 1000 x 1000 reference size, keeps its distance to the bottom "
           "edge";
    auto& image = *bar.GetComponent<Image>();
    EXPECT_EQ(image.Sprite(), "bar");
    EXPECT_EQ(image.GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(image.FillAmount(), 1);
    EXPECT_EQ(image.FillMethod(), ImageFill::Horizontal);
    EXPECT_FALSE(image.RaycastTarget());

    GameObject& hint = *canvas->FindChild("Hint");
    EXPECT_EQ(hint.GetComponent<TextLabel>()->Text(), "Lv.1");
    EXPECT_EQ(hint.GetComponent<TextLabel>()->GetColor(), (Color{0, 0, 1, 0.5f}));
    auto& group = *hint.GetComponent<CanvasGroup>();
    EXPECT_EQ(group.Alpha(), 0);
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksRaycasts());

    GameObject& card = *canvas->FindChild("Card");
    EXPECT_FALSE(card.GetComponent<Draggable>()->Horizontal());
    EXPECT_TRUE(card.GetComponent<Draggable>()->Vertical());
    EXPECT_FALSE(card.GetComponent<Button>()->Interactable());
    EXPECT_EQ(card.GetComponent<InputField>()->Text(), "Forest");
    EXPECT_FALSE(card.GetComponent<InputField>()->Interactable());
}

TEST_F(AuthoredUiTest, ALoadedSceneTakesPointerInputAndCopiesKeepTheAuthoredFields) {
    GameObject& card = *canvas->FindChild("Card");
    // Vertical only: dragged up and sideways, it moves up.
    DragAlong({0, 300}, {100, 500});
    EXPECT_EQ(card.transform.LocalPosition(), (Vector3{0, 500, 0}));

    GameObject& copy = world.Instantiate(*canvas);
    GameObject& copiedCard = *copy.FindChild("Card");
    EXPECT_EQ(copiedCard.GetComponent<InputField>()->Text(), "Forest");
    EXPECT_FALSE(copiedCard.GetComponent<Draggable>()->Horizontal());
    EXPECT_EQ(copy.GetComponent<Canvas>()->SortOrder(), 3);
    EXPECT_EQ(copy.FindChild("Bar")->GetComponent<RectTransform>()->Size(), (Vector2{900, 40}));
}

} // namespace
