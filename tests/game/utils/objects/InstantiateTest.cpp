#include "game/utils/objects/Instantiate.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Describe.hpp"
#include "game/utils/objects/SceneExtensions.hpp"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
namespace Utils = Tessivar::Utils;

namespace InstantiateTests {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// Notes its steps as "<label>.<step>"; its creation step also notes the authored damage it sees.
class Turret : public Component {
public:
    std::string label;
    int damage = 0;

protected:
    void OnCreate() override { Journal().push_back(label + ".OnCreate damage=" + std::to_string(damage)); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    BOOST_DESCRIBE_CLASS(Turret, (Component), (label, damage), (), ())
};

/// Not registered, so the engine cannot copy an object that has one.
class Uncopyable : public Component {};

/// Where the template lives.
enum class Home { Scene, TemplateStore };

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reflect::RegisterClass<Turret>("Tests.Objects.Turret");
        Journal().clear();
    }
    Turret& MakeTemplate(Home home, bool active) {
        GameObject& object =
            home == Home::Scene ? world.CreateObject("Turret") : world.Templates().Create("Turret");
        object.SetActive(active);
        Turret& turret = object.AddComponent<Turret>();
        turret.label = "T";
        turret.damage = 3;
        object.transform.SetLocalPosition({1, 2, 3});
        return turret;
    }
    /// The callback every creation test uses: notes whether the copy is active, then sets it up.
    Utils::SetUpCopy<Turret> setUp = [](Turret& copy) {
        Journal().push_back(std::string("callback ") + (copy.Owner().ActiveSelf() ? "active" : "inactive") +
                            (copy.Created() ? " created" : ""));
        copy.label = "C";
        copy.damage = 7;
    };
    World world;
};

TEST_F(InstantiateTest, TheCallbackSeesAnInactiveCopyWhoseCreationStepRunsAfterItAndBothGetTheFlagBack) {
    struct Case {
        Home home;
        bool active;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        // A scene template is switched off while it is copied, and back on as the very last step.
        {Home::Scene,
         true,
         {"T.OnDisable", "callback inactive", "C.OnCreate damage=7", "C.OnEnable", "T.OnEnable"}},
        {Home::Scene, false, {"callback inactive"}},
        {Home::TemplateStore, true, {"callback inactive", "C.OnCreate damage=7", "C.OnEnable"}},
        {Home::TemplateStore, false, {"callback inactive"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.home == Home::Scene ? "scene" : "stored") +
                     (c.active ? " active" : " inactive"));
        Turret& original = MakeTemplate(c.home, c.active);
        Journal().clear();

        Turret& copy = Utils::Instantiate(original, setUp);
        EXPECT_THAT(Journal(), ElementsAreArray(c.journal));
        EXPECT_NE(&copy, &original);
        EXPECT_EQ(copy.Owner().ActiveSelf(), c.active);
        EXPECT_EQ(original.Owner().ActiveSelf(), c.active);
        EXPECT_EQ(copy.Created(), c.active);
        EXPECT_EQ(copy.damage, 7);
        EXPECT_EQ(original.damage, 3) << "the callback set up the copy only";
        EXPECT_EQ(copy.Owner().name, "Turret(Clone)");
        EXPECT_EQ(copy.Owner().GetScene(), &world.ActiveScene());
        world.DestroyNow(copy.Owner());
        if (c.home == Home::Scene)
            world.DestroyNow(original.Owner());
    }
}

TEST_F(InstantiateTest, EachFormPlacesTheCopyWhereItSays) {
    GameObject& parent = world.CreateObject("Parent");
    parent.transform.SetPosition({10, 0, 0});
    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    struct Case {
        const char* form;
        std::function<Turret&(Turret&)> make;
        GameObject* parent;
        Vector3 position;
        Vector3 euler;
    };
    const Utils::SetUpCopy<Turret>& callback = setUp;
    const Case cases[] = {
        {"template's place",
         [&](Turret& t) -> Turret& { return Utils::Instantiate(t, callback); },
         nullptr,
         {1, 2, 3},
         {0, 0, 0}},
        {"position and rotation",
         [&](Turret& t) -> Turret& {
             return Utils::Instantiate(t, Vector3{5, 0, 5}, turned, callback);
         },
         nullptr,
         {5, 0, 5},
         {0, 90, 0}},
        {"parent",
         [&](Turret& t) -> Turret& { return Utils::Instantiate(t, parent.transform, callback); },
         &parent,
         {11, 2, 3},
         {0, 0, 0}},
        {"position, rotation and parent",
         [&](Turret& t) -> Turret& {
             return Utils::Instantiate(t, Vector3{5, 0, 5}, turned, parent.transform, callback);
         },
         &parent,
         {5, 0, 5},
         {0, 90, 0}},
    };
    Turret& original = MakeTemplate(Home::TemplateStore, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Journal().clear();
        Turret& copy = c.make(original);
        EXPECT_THAT(Journal(), ElementsAre("callback inactive", "C.OnCreate damage=7", "C.OnEnable"));
        EXPECT_EQ(copy.Owner().Parent(), c.parent);
        const Vector3 position = copy.Owner().transform.Position();
        EXPECT_NEAR(position.x, c.position.x, 1e-4f);
        EXPECT_NEAR(position.y, c.position.y, 1e-4f);
        EXPECT_NEAR(position.z, c.position.z, 1e-4f);
        const Vector3 euler = copy.Owner().transform.EulerAngles();
        EXPECT_NEAR(euler.y, c.euler.y, 1e-3f);
        EXPECT_TRUE(copy.Owner().ActiveInHierarchy());
    }
}

TEST_F(InstantiateTest, AFailingCallbackLeavesTheTemplateAsItWasAndNoHalfMadeCopyBehind) {
    struct Case {
        Home home;
        bool active;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {Home::Scene, true, {"T.OnDisable", "callback", "T.OnEnable"}},
        {Home::Scene, false, {"callback"}},
        {Home::TemplateStore, true, {"callback"}},
        {Home::TemplateStore, false, {"callback"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.home == Home::Scene ? "scene" : "stored") +
                     (c.active ? " active" : " inactive"));
        Turret& original = MakeTemplate(c.home, c.active);
        const std::size_t rootsBefore = world.ActiveScene().RootCount();
        Journal().clear();
        Ref<GameObject> seen;
        try {
            Utils::Instantiate(original, [&](Turret& copy) {
                seen = &copy.Owner();
                Journal().push_back("callback");
                throw std::runtime_error("no ammunition");
            });
            ADD_FAILURE() << "the callback's error must pass on";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "no ammunition");
        }
        EXPECT_THAT(Journal(), ElementsAreArray(c.journal));
        EXPECT_EQ(original.Owner().ActiveSelf(), c.active) << "the template's flag is restored";
        EXPECT_TRUE(seen.WasSet());
        EXPECT_FALSE(seen) << "the half-made copy is gone";
        EXPECT_EQ(world.ActiveScene().RootCount(), rootsBefore);
        const auto found = Utils::FindObjectsOfTypeIncludeInactive<Turret>(world.ActiveScene());
        EXPECT_EQ(found.size(), c.home == Home::Scene ? 1u : 0u);
        if (c.home == Home::Scene)
            world.DestroyNow(original.Owner());
    }
}

TEST_F(InstantiateTest, ACopyThatCannotBeMadeLeavesTheTemplateActive) {
    Turret& original = MakeTemplate(Home::Scene, true);
    original.Owner().AddComponent<Uncopyable>();
    Journal().clear();
    EXPECT_THROW(Utils::Instantiate(original, setUp), InvalidOperationError);
    EXPECT_THAT(Journal(), ElementsAre("T.OnDisable", "T.OnEnable"));
    EXPECT_TRUE(original.Owner().ActiveSelf());
    EXPECT_EQ(world.ActiveScene().RootCount(), 1u);
}

TEST_F(InstantiateTest, TheCallbackIsRequiredAndItsAbsenceChangesNothing) {
    Turret& original = MakeTemplate(Home::Scene, true);
    Journal().clear();
    try {
        Utils::Instantiate(original, Utils::SetUpCopy<Turret>{});
        ADD_FAILURE() << "a missing callback must be refused";
    } catch (const Utils::ArgumentMissingError& e) {
        EXPECT_EQ(e.ParamName(), "callback");
    }
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(world.ActiveScene().RootCount(), 1u);
}

TEST_F(InstantiateTest, TheCopyHandedBackIsTheOneInTheTemplatesPlaceOnItsObject) {
    GameObject& object = world.Templates().Create("Twin");
    object.AddComponent<Turret>().label = "first";
    Turret& second = object.AddComponent<Turret>();
    second.label = "second";
    Turret& copy = Utils::Instantiate(second, [](Turret&) {});
    EXPECT_EQ(copy.label, "second");
    EXPECT_EQ(&copy.Owner().ComponentAt(1), &copy);
}

TEST_F(InstantiateTest, ACopyDestroyedByTheCallbackIsReportedAndTheTemplateIsRestored) {
    Turret& original = MakeTemplate(Home::Scene, true);
    EXPECT_THROW(Utils::Instantiate(original, [&](Turret& copy) { world.DestroyNow(copy.Owner()); }),
                 EmptyReferenceError);
    EXPECT_TRUE(original.Owner().ActiveSelf());
    EXPECT_EQ(world.ActiveScene().RootCount(), 1u);
}

} // namespace InstantiateTests
