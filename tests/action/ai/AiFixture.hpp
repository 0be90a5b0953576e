#pragma once

#include "action/ai/AIAction.hpp"
#include "action/ai/AIBrain.hpp"
#include "action/ai/AIDecision.hpp"
#include "action/ai/AiTypes.hpp"
#include "action/managers/ManagersTypes.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Describe.hpp"

#include <boost/describe.hpp>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace AiTests {

constexpr float Step = 0.1f;

/// The brain steps seen, as "<label>.<step>@<frame>", in call order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

inline void Note(const Engine::Component& c, const std::string& label, const std::string& step) {
    Journal().push_back(label + "." + step + "@" + std::to_string(c.GetWorld().Time().frameCount));
}

/// Writes every step the brain calls to the journal; `onPerform` runs on each perform.
class ProbeAction : public TopDown::AIAction {
public:
    std::function<void(ProbeAction&)> onPerform;
    bool journalPerforms = true;

    void Initialization() override { Note(*this, label, "init"); }
    void OnEnterState() override {
        AIAction::OnEnterState();
        Note(*this, label, "enter");
    }
    void PerformAction() override {
        if (journalPerforms)
            Note(*this, label, "perform");
        if (onPerform)
            onPerform(*this);
    }
    void OnExitState() override {
        AIAction::OnExitState();
        Note(*this, label, "exit");
    }

    BOOST_DESCRIBE_CLASS(ProbeAction, (TopDown::AIAction), (), (), ())
};

/// Answers `answer` and writes its steps to the journal.
class ProbeDecision : public TopDown::AIDecision {
public:
    bool answer = false;
    bool journalDecides = true;

    void Initialization() override { Note(*this, label, "init"); }
    void OnEnterState() override {
        AIDecision::OnEnterState();
        Note(*this, label, "enter");
    }
    bool Decide() override {
        if (journalDecides)
            Note(*this, label, "decide");
        return answer;
    }
    void OnExitState() override {
        AIDecision::OnExitState();
        Note(*this, label, "exit");
    }

    BOOST_DESCRIBE_CLASS(ProbeDecision, (TopDown::AIDecision), (answer), (), ())
};

/// A world with the framework's types and the probes registered; `Frames` ticks at the fixed step.
class AiTest : public ::testing::Test {
protected:
    AiTest() {
        TopDown::RegisterAiTypes();
        TopDown::RegisterManagersTypes();
        Engine::Reflect::RegisterClass<ProbeAction>("Tests.ProbeAction");
        Engine::Reflect::RegisterClass<ProbeDecision>("Tests.ProbeDecision");
        Journal().clear();
    }
    void Frames(int count, float step = Step) {
        for (int i = 0; i < count; ++i)
            world.Tick(step);
    }
    template <class T> T& Add(Engine::GameObject& object, const std::string& label) {
        auto& component = object.AddComponent<T>();
        component.label = label;
        return component;
    }
    Engine::World world;
};

} // namespace AiTests
