#include "game/utils/objects/SingletonComponent.hpp"

#include "engine/core/Log.hpp"
#include "engine/reflect/Describe.hpp"
#include "game/utils/objects/Singleton.hpp"

#include <gtest/gtest.h>

using namespace Engine;

namespace SingletonTests {

class Solo : public Tessivar::Utils::SingletonComponent<Solo> {
public:
    int created = 0;
    bool keptAfterBase = false;

protected:
    void OnCreate() override {
        SingletonComponent::OnCreate();
        keptAfterBase = IsKept();
        ++created;
    }
    BOOST_DESCRIBE_CLASS(Solo, (), (), (), ())
};

struct Counter {
    static inline int made = 0;
    Counter() { ++made; }
};

class SingletonComponentTest : public ::testing::Test {
protected:
    void SetUp() override { Reflect::RegisterClass<Solo>("Tests.Singletons.Solo"); }
    World world;
};

TEST_F(SingletonComponentTest, TheFirstStaysAndSurvivesLoadsALaterCopyIsDestroyedAtOnceWithAWarning) {
    GameObject& holder = world.CreateObject("Holder");
    GameObject& first = world.CreateObject("First", &holder);
    Solo& original = first.AddComponent<Solo>();
    EXPECT_EQ(first.Parent(), nullptr) << "moved to the scene root";
    EXPECT_EQ(first.GetScene(), &world.PersistentScene());

    CaptureLog log;
    GameObject& second = world.CreateObject("Second");
    Ref<GameObject> secondRef(second);
    second.AddComponent<Solo>();
    EXPECT_FALSE(secondRef) << "destroyed within the creation step";
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{
                  "Found another Singleton Tests.Singletons.Solo on the scene! Second was destroyed!"});
    EXPECT_EQ(&Solo::Instance(), &original);
    EXPECT_TRUE(original.keptAfterBase);

    world.RegisterScene("Next", [](World&, Scene&) {});
    world.LoadScene("Next");
    EXPECT_EQ(&Solo::Instance(), &original);
}

TEST_F(SingletonComponentTest, InstanceMakesAnObjectNamedAfterTheClassWhenNoneExists) {
    Solo& made = Solo::Instance();
    EXPECT_EQ(made.Owner().name, "[Solo]");
    EXPECT_EQ(made.created, 1);
    EXPECT_EQ(&Solo::Instance(), &made);
}

TEST(SingletonTest, MakesOneInstanceOnFirstUse) {
    Counter& a = Tessivar::Utils::Singleton<Counter>::Instance();
    Counter& b = Tessivar::Utils::Singleton<Counter>::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Counter::made, 1);
}

} // namespace SingletonTests
