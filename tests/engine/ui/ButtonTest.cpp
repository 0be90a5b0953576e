#include "UiFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/ButtonsCalling.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/TextLabel.hpp"

using namespace Engine;
using namespace EngineUiTests;

namespace {

class ButtonTest : public UiFixture {
protected:
    /// The fixture's subscriptions, held for the whole test.
    std::vector<Engine::Connection> connections;
    ButtonTest() {
        MakeEventSystem();
        canvas = &MakeCanvas();
        panel = &MakeRect(*canvas, "Panel", {0, 0}, {600, 600});
        button = &MakeButton(*panel, "Play", {0, 0});
        connections.push_back(button->OnClick().AddListener([this] { seen.push_back("runtime"); }));
    }
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    Button* button = nullptr;
    std::vector<std::string> seen;
};

TEST_F(ButtonTest, AClickRunsTheAuthoredListenersFirstThenTheRuntimeOnes) {
    GameObject& target = world.CreateObject("Target");
    button->OnClick().AddAuthored({&target, [this](Object& o) {
                                       seen.push_back("authored on " + static_cast<GameObject&>(o).name);
                                   }});
    const Engine::Connection heardOnClick =
        button->OnClick().AddListener([this] { seen.push_back("runtime 2"); });
    Tap({0, 0});
    EXPECT_EQ(seen, (std::vector<std::string>{"authored on Target", "runtime", "runtime 2"}));
    Tap({0, 0});
    EXPECT_EQ(seen.size(), 6u) << "one click, one round of listeners";
}

TEST_F(ButtonTest, AClickOnALabelInsideTheButtonClicksTheButton) {
    GameObject& label = MakeRect(button->Owner(), "Caption", {0, 0}, {80, 40});
    label.AddComponent<TextLabel>().SetText("Play");
    Tap({10, 5});
    EXPECT_EQ(seen, (std::vector<std::string>{"runtime"}));
}

TEST_F(ButtonTest, ANonInteractableButtonIgnoresClicksUntilItIsInteractableAgain) {
    struct Case {
        const char* what;
        std::function<void(bool locked)> lock;
    } cases[] = {
        {"its own flag",
         [this](bool locked) {
             button->SetInteractable(!locked);
         }},
        {"a canvas group above it",
         [this](bool locked) {
             auto* group = panel->GetComponent<CanvasGroup>();
             if (!group)
                 group = &panel->AddComponent<CanvasGroup>();
             group->SetInteractable(!locked);
         }},
        {"its component disabled",
         [this](bool locked) {
             button->SetEnabled(!locked);
         }},
        {"its object inactive",
         [this](bool locked) {
             button->Owner().SetActive(!locked);
         }},
    };
    for (const Case& c : cases) {
        seen.clear();
        c.lock(true);
        Tap({0, 0});
        EXPECT_TRUE(seen.empty()) << c.what;
        EXPECT_FALSE(button->IsInteractable()) << c.what;
        c.lock(false);
        Tap({0, 0});
        EXPECT_EQ(seen, (std::vector<std::string>{"runtime"})) << c.what;
    }
}

TEST_F(ButtonTest, AnErrorInAListenerIsLoggedAndOtherButtonsStillWork) {
    const Engine::Connection failingListener =
        button->OnClick().AddListener([] { throw std::runtime_error("boom"); });
    Button& other = MakeButton(*panel, "Quit", {200, 0});
    int otherClicks = 0;
    const Engine::Connection otherListener = other.OnClick().AddListener([&] { ++otherClicks; });
    CaptureLog log;
    Tap({0, 0});
    Tap({200, 0});
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"OnPointerClick of Engine.Button on 'Play' in scene 'Untitled' failed: boom"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"runtime"}));
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(ButtonTest, ACopiedButtonCallsTheCopiesOfItsAuthoredTargets) {
    GameObject& lamp = MakeImage(*panel, "Lamp", {-200, 0});
    button->OnClick().AddAuthored({&lamp, [](Object& o) {
                                       static_cast<GameObject&>(o).SetActive(false);
                                   }});
    GameObject& copy = world.Instantiate(*panel, {.parent = canvas});
    copy.transform.SetLocalPosition({0, 500, 0});
    Tap({0, 500});
    EXPECT_TRUE(lamp.ActiveSelf()) << "the original's target is untouched";
    GameObject* copiedLamp = copy.FindChild("Lamp");
    ASSERT_NE(copiedLamp, nullptr);
    EXPECT_FALSE(copiedLamp->ActiveSelf());
    EXPECT_TRUE(seen.empty()) << "run-time listeners belong to the original";
}

TEST_F(ButtonTest, OnlyPressableButtonsWhoseAuthoredClickCallsTheCalleeAreFound) {
    GameObject& calleeObject = world.CreateObject("Screen");
    Component& callee = calleeObject.AddComponent<EventSystem>();
    Component& other = world.CreateObject("Other").AddComponent<EventSystem>();
    const auto calling = [&](const std::string& name, Component& target, GameObject& parent) -> Button& {
        Button& made = MakeButton(parent, name, {0, 0});
        made.OnClick().AddAuthored({Ref<Object>(&target), [](Object&) {
                                    }});
        return made;
    };
    Button& go = calling("Go", callee, *canvas);
    calling("Elsewhere", other, *canvas);
    Button& off = calling("Off", callee, *canvas);
    off.SetInteractable(false);
    calling("Hidden", callee, *canvas).Owner().SetActive(false);
    GameObject& elsewhere = MakeCanvas("Elsewhere");
    Button& inOtherCanvas = calling("InOtherCanvas", callee, elsewhere);

    EXPECT_EQ(ButtonsCalling(callee, std::vector<GameObject*>{canvas}), std::vector<Button*>{&go});
    EXPECT_EQ(ButtonsCalling(callee, world), (std::vector<Button*>{&go, &inOtherCanvas}));
    EXPECT_TRUE(ButtonsCalling(callee, std::vector<GameObject*>{&calleeObject}).empty());
    EXPECT_EQ(ButtonsCalling(callee, std::vector<GameObject*>{canvas}, Pressable::Any),
              (std::vector<Button*>{&go, &off}))
        << "switched off for the moment still counts when asked for";
}

} // namespace
