#include "action/managers/TriggerRelay.hpp"

#include "ManagersFixture.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/reflect/Describe.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace ManagersTests;
using ::testing::ElementsAre;
using TopDown::TriggerRelay;

namespace {

/// Notes the authored calls it receives.
class Counter : public Engine::Component {
public:
    void Count() { ++count; }
    int count = 0;
    BOOST_DESCRIBE_CLASS(Counter, (Engine::Component), (Count), (), ())
};

class TriggerRelayTest : public ManagersTest {
protected:
    /// The fixture's subscriptions, held for the whole test.
    std::vector<Engine::Connection> connections;
    void SetUp() override {
        Engine::Reflect::RegisterClass<Counter>("Tests.Counter");
        content.Write("scenes/Gate.json", R"({"objects": [
            {"name": "Listener", "components": [{"type": "Tests.Counter", "id": "counter"}]},
            {"name": "Gate", "components": [
              {"type": "Engine.BoxCollider", "isTrigger": true, "size": [2, 1, 2]},
              {"type": "TopDown.TriggerRelay", "triggerLayers": [8],
               "onEnter": [{"target": {"ref": "counter"}, "method": "Count"}]}]}]})");
        world.SetContentRoot(content.root);
        world.LoadScene("Gate");
        relay = world.ActiveScene().FindRoot("Gate")->GetComponent<TriggerRelay>();
        counter = world.ActiveScene().FindRoot("Listener")->GetComponent<Counter>();
        connections.push_back(
            relay->onEnter.AddListener([this](Engine::GameObject& other) { Note("enter", other); }));
        connections.push_back(
            relay->onStay.AddListener([this](Engine::GameObject& other) { Note("stay", other); }));
        connections.push_back(
            relay->onExit.AddListener([this](Engine::GameObject& other) { Note("exit", other); }));
    }
    void TearDown() override {
        // Tearing the world down reports the exits of what still overlaps.
        for (auto* list : {&relay->onEnter, &relay->onStay, &relay->onExit})
            list->RemoveAllListeners();
    }
    /// A solid ball on `layer`, far away until moved.
    Engine::GameObject& Ball(const std::string& name, int layer) {
        auto& ball = Object(name, false);
        ball.layer = layer;
        ball.transform.SetPosition({10, 0, 0});
        ball.AddComponent<Engine::SphereCollider>().radius = 0.5f;
        ball.SetActive(true);
        return ball;
    }
    void Note(const char* what, Engine::GameObject& other) {
        journal.push_back(std::string(what) + ":" + other.name + "@" +
                          std::to_string(world.Time().frameCount));
    }
    TempContent content;
    TriggerRelay* relay = nullptr;
    Counter* counter = nullptr;
    std::vector<std::string> journal;
};

TEST_F(TriggerRelayTest, OnlyCollidersOnTheAuthoredLayersArePassedOn) {
    struct LayerCase {
        int layer;
        bool relayed;
    };
    const LayerCase cases[] = {{8, true}, {9, false}, {0, false}};
    for (const LayerCase& c : cases) {
        SCOPED_TRACE("layer " + std::to_string(c.layer));
        journal.clear();
        counter->count = 0;
        auto& ball = Ball("Ball" + std::to_string(c.layer), c.layer);
        const std::string name = ball.name;
        const auto frame = [&](int k) {
            return std::to_string(world.Time().frameCount + k);
        };
        Frames(1); // the ball is registered far away
        ball.transform.SetPosition({0, 0, 0});
        Frames(2);
        ball.transform.SetPosition({10, 0, 0});
        Frames(1);
        if (c.relayed) {
            EXPECT_THAT(journal,
                        ElementsAre("enter:" + name + "@" + frame(-2), "stay:" + name + "@" + frame(-2),
                                    "stay:" + name + "@" + frame(-1), "exit:" + name + "@" + frame(0)));
            EXPECT_EQ(counter->count, 1) << "the authored listener hears the enter too";
        } else {
            EXPECT_THAT(journal, ::testing::IsEmpty());
            EXPECT_EQ(counter->count, 0);
        }
        world.DestroyNow(ball);
    }
}

TEST_F(TriggerRelayTest, RemovingTheRunTimeListenersKeepsTheAuthoredOnes) {
    auto& ball = Ball("Hero", 8);
    Frames(1);
    relay->onEnter.RemoveAllListeners();
    ball.transform.SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("stay:Hero@2"))
        << "the enter's run-time listener is gone, the stay's is not";
    EXPECT_EQ(counter->count, 1);
}

TEST_F(TriggerRelayTest, AListenerRemovingItselfFiresOnce) {
    int fired = 0;
    relay->onStay.RemoveAllListeners();
    const Engine::Connection heardOnStay = relay->onStay.AddListener([&](Engine::GameObject&) {
        ++fired;
        relay->onStay.RemoveAllListeners();
    });
    auto& ball = Ball("Hero", 8);
    Frames(1);
    ball.transform.SetPosition({0, 0, 0});
    Frames(5);
    EXPECT_EQ(fired, 1);
}

TEST_F(TriggerRelayTest, ARelayOnAVisitorOfAnotherTriggerStaysQuiet) {
    auto& walker = Ball("Walker", 8);
    int heard = 0;
    const Engine::Connection heardOnEnter =
        walker.AddComponent<TriggerRelay>().onEnter.AddListener([&](Engine::GameObject&) { ++heard; });
    Frames(1);
    walker.transform.SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(heard, 0) << "the walker has no trigger area of its own";
    EXPECT_THAT(journal, ElementsAre("enter:Walker@2", "stay:Walker@2"));
}

} // namespace
