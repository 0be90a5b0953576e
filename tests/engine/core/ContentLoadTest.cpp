#include "Recorder.hpp"
#include "engine/content/TemplateStore.hpp"
#include "engine/core/Log.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace EngineTests;

namespace {

class ContentLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        world.SetContentRoot(content.root);
        content.Write("templates/Bullet.json",
                      R"({"name": "Bullet", "components": [{"type": "Tests.Recorder"}]})");
        content.Write("scenes/Good.json", R"({"objects": [{"name": "Keeper"}]})");
        world.LoadScene("Good");
    }
    /// The message of the load error of `scene`, which must fail.
    std::string LoadError(const std::string& scene) {
        try {
            world.LoadScene(scene);
        } catch (const Reflect::LoadError& e) {
            return e.what();
        }
        ADD_FAILURE() << "the scene " << scene << " loaded";
        return "";
    }
    TempContent content;
    World world;
};

TEST_F(ContentLoadTest, FieldsReferencesAndTemplatesAreSetFromTheFile) {
    content.Write("scenes/Full.json", R"({"objects": [
        {"name": "Gun", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Tests.Recorder", "label": "gun", "numbers": [4, 5], "partner": {"ref": "target"}}]},
        {"name": "Target", "id": "target", "active": false},
        {"name": "Ammo", "components": [{"type": "Tests.Recorder", "partner": {"template": "Bullet"}, "enabled": false}]}]})");
    world.LoadScene("Full");
    Scene& scene = world.ActiveScene();
    EXPECT_EQ(scene.Name(), "Full");
    ASSERT_EQ(scene.RootCount(), 3u);
    GameObject& gun = scene.Root(0);
    EXPECT_EQ(gun.tag, "Player");
    EXPECT_EQ(gun.layer, 8);
    EXPECT_EQ(gun.transform.Position(), (Vector3{1, 2, 3}));
    EXPECT_NEAR(gun.transform.EulerAngles().y, 90, 1e-3);
    auto* recorder = gun.GetComponent<Recorder>();
    EXPECT_EQ(recorder->label, "gun");
    EXPECT_EQ(recorder->numbers, (std::vector<int>{4, 5}));
    EXPECT_EQ(recorder->partner.Get(), &scene.Root(1));
    EXPECT_FALSE(scene.Root(1).ActiveSelf());
    auto* ammo = scene.Root(2).GetComponent<Recorder>();
    EXPECT_FALSE(ammo->Enabled());
    EXPECT_EQ(ammo->partner.Get(), world.Templates().Find("Bullet"));
    EXPECT_EQ(ammo->partner->GetScene(), nullptr) << "a template lives in no scene";
}

TEST_F(ContentLoadTest, AnInstanceOfATemplateIsACopyPlacedAsAuthored) {
    content.Write("scenes/Instances.json", R"({"objects": [
        {"instance": "Bullet", "name": "First", "position": [5, 0, 0]}, {"instance": "Bullet"}]})");
    world.LoadScene("Instances");
    Scene& scene = world.ActiveScene();
    ASSERT_EQ(scene.RootCount(), 2u);
    EXPECT_EQ(scene.Root(0).name, "First");
    EXPECT_EQ(scene.Root(0).transform.Position(), (Vector3{5, 0, 0}));
    EXPECT_EQ(scene.Root(1).name, "Bullet");
    EXPECT_NE(scene.Root(0).GetComponent<Recorder>(), scene.Root(1).GetComponent<Recorder>());
}

TEST_F(ContentLoadTest, AuthoredListenersCallMethodsByNameFollowCopiesAndSurviveRemovingRunTimeOnes) {
    content.Write("templates/Panel.json", R"({"name": "Panel", "components": [
        {"type": "Tests.Recorder", "label": "button", "onSignal": [
            {"target": {"ref": "inner"}, "method": "Ping"},
            {"target": {"ref": "inner"}, "method": "Say", "argument": "hello"},
            {"target": {"ref": "hint"}, "method": "SetActive", "argument": false}]}],
        "children": [{"name": "Inner", "components": [{"type": "Tests.Recorder", "id": "inner", "label": "inner"}]},
                     {"name": "Hint", "id": "hint"}]})");
    GameObject& panel = world.Instantiate(*world.Templates().Get("Panel"));
    auto* button = panel.GetComponent<Recorder>();
    int runtime = 0;
    const Engine::Connection heardOnSignal = button->onSignal.AddListener([&] { ++runtime; });
    Journal().clear();
    button->onSignal.Invoke();
    button->onSignal.RemoveAllListeners();
    button->onSignal.Invoke();
    EXPECT_EQ(runtime, 1);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"inner.Ping", "inner.Say hello", "inner.Ping", "inner.Say hello"}));
    EXPECT_FALSE(panel.Child(1).ActiveSelf()) << "the copy's own hint was switched off";
    EXPECT_TRUE(world.Templates().Find("Panel")->Child(1).ActiveSelf());
}

TEST_F(ContentLoadTest, AListenerNamingAMissingMethodOrAWrongArgumentIsALoadError) {
    const char* cases[][2] = {
        {R"({"target": {"ref": "r"}, "method": "Pong"})", "Pong"},
        {R"({"target": {"ref": "r"}, "method": "Say", "argument": 3})", "Say"},
        {R"({"target": {"ref": "r"}, "method": "Ping", "argument": true})", "Ping"},
    };
    for (const auto& [listener, method] : cases) {
        content.Write("scenes/Wired.json", std::string(R"({"objects": [{"name": "A", "components": [
            {"type": "Tests.Recorder", "id": "r", "onSignal": [)") +
                                               listener + "]}]}]}");
        EXPECT_EQ(
            LoadError("Wired"),
            std::string(
                "scenes/Wired.json: /objects/0/components/0/onSignal/0/target (Tests.Recorder on 'A'): 'r' "
                "is not a target with a public method '") +
                method + "' taking that argument");
    }
}

struct BrokenCase {
    const char* what;
    const char* body;
    const char* expected;
};

class BrokenContentTest : public ContentLoadTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContentTest, GivesOneMessageNamingFilePathAndObjectAndKeepsTheOldScene) {
    content.Write("scenes/Broken.json", GetParam().body);
    CaptureLog log;
    std::string message = LoadError("Broken");
    EXPECT_EQ(message, GetParam().expected);
    EXPECT_EQ(world.ActiveScene().Name(), "Good");
    ASSERT_EQ(world.ActiveScene().RootCount(), 1u);
    EXPECT_EQ(world.ActiveScene().Root(0).name, "Keeper");
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenContentTest,
    ::testing::Values(
        BrokenCase{
            "unknown component type",
            R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Tests.Nothing"}]}]})",
            "scenes/Broken.json: /objects/1/components/0/type (Tests.Nothing on 'B'): unknown component type "
            "'Tests.Nothing'"},
        BrokenCase{
            "missing template",
            R"({"objects": [{"name": "A", "components": [{"type": "Tests.Recorder", "partner": {"template": "Rocket"}}]}]})",
            "scenes/Broken.json: /objects/0/components/0/partner (Tests.Recorder on 'A'): no template named "
            "'Rocket'"},
        BrokenCase{
            "unknown field",
            R"({"objects": [{"name": "A", "components": [{"type": "Tests.Recorder", "lable": "x"}]}]})",
            "scenes/Broken.json: /objects/0/components/0/lable (Tests.Recorder on 'A'): unknown field "
            "'lable' of Tests.Recorder"},
        BrokenCase{
            "wrong value type",
            R"({"objects": [{"name": "A", "components": [{"type": "Tests.Recorder", "numbers": [1, "two"]}]}]})",
            "scenes/Broken.json: /objects/0/components/0/numbers/1 (Tests.Recorder on 'A'): expected an "
            "integer, found a string"},
        BrokenCase{
            "broken reference",
            R"({"objects": [{"name": "A", "children": [{"name": "C", "components": [{"type": "Tests.Recorder", "partner": {"ref": "nobody"}}]}]}]})",
            "scenes/Broken.json: /objects/0/children/0/components/0/partner (Tests.Recorder on 'A/C'): no "
            "object or component with the "
            "id 'nobody'"},
        BrokenCase{"instance of a missing template", R"({"objects": [{"instance": "Ghost"}]})",
                   "scenes/Broken.json: /objects/0/instance (object 'Ghost'): no template named 'Ghost'"},
        BrokenCase{"id used twice", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
                   "scenes/Broken.json: /objects/1/id (object 'B'): the id 'x' is used twice"}),
    [](const auto& testInfo) {
        std::string name = testInfo.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_F(ContentLoadTest, TemplatesThatAreInstancesOfThemselvesAreALoadErrorNamingTheCycle) {
    content.Write("templates/Mirror.json", R"({"name": "Mirror", "children": [{"instance": "Mirror"}]})");
    content.Write("templates/Egg.json", R"({"name": "Egg", "children": [{"instance": "Hen"}]})");
    content.Write("templates/Hen.json", R"({"name": "Hen", "children": [{"instance": "Egg"}]})");
    const std::pair<const char*, const char*> cases[] = {{"Mirror", "Mirror -> Mirror"},
                                                         {"Egg", "Egg -> Hen -> Egg"}};
    for (const auto& [first, cycle] : cases) {
        content.Write("scenes/Loop.json", std::string(R"({"objects": [{"instance": ")") + first + R"("}]})");
        const std::string message = LoadError("Loop");
        EXPECT_EQ(message.rfind(std::string("scenes/Loop.json: /objects/0/instance (object '") + first +
                                    "'): the template '",
                                0),
                  0u)
            << message;
        EXPECT_NE(message.find(std::string("the templates include each other in a cycle: ") + cycle),
                  std::string::npos)
            << message;
        EXPECT_EQ(world.ActiveScene().Name(), "Good");
    }
}

TEST_F(ContentLoadTest, MalformedJsonAndAMissingSceneAreLoadErrors) {
    content.Write("scenes/Cut.json", R"({"objects": [)");
    EXPECT_EQ(LoadError("Cut").rfind("scenes/Cut.json: /: not valid JSON", 0), 0u);
    EXPECT_EQ(LoadError("Nowhere"), "scenes/Nowhere.json: /: no scene named 'Nowhere'");
    EXPECT_EQ(world.ActiveScene().Name(), "Good");
}

TEST_F(ContentLoadTest, ALoadRequestedInsideAFrameHappensAtItsEndAndAFailureIsLogged) {
    struct Loader : Component {
        std::string target;
        void OnUpdate() override { GetWorld().LoadScene(target); }
    };
    content.Write("scenes/Next.json", R"({"objects": [{"name": "NextRoot"}]})");
    world.ActiveScene().Root(0).AddComponent<Loader>().target = "Next";
    world.Tick(0.1f);
    EXPECT_EQ(world.ActiveScene().Name(), "Next");

    world.ActiveScene().Root(0).AddComponent<Loader>().target = "Nowhere";
    CaptureLog log;
    world.Tick(0.1f);
    EXPECT_EQ(world.ActiveScene().Name(), "Next");
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

} // namespace
