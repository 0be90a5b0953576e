#pragma once

#include "action/managers/ManagersTypes.hpp"
#include "engine/core/World.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace ManagersTests {

constexpr float Step = 0.1f;

/// A content root in a fresh temporary folder, removed afterwards.
class TempContent {
public:
    TempContent() {
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("topdown-managers-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root);
    }
    ~TempContent() { std::filesystem::remove_all(root); }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    std::filesystem::path root;
};

/// A world with the framework's types registered; `Frames` ticks at the fixed step.
class ManagersTest : public ::testing::Test {
protected:
    ManagersTest() { TopDown::RegisterManagersTypes(); }
    void Frames(int count, float step = Step) {
        for (int i = 0; i < count; ++i)
            world.Tick(step);
    }
    /// A root object, optionally inactive.
    Engine::GameObject& Object(const std::string& name, bool active = true) {
        Engine::GameObject& object = world.CreateObject(name);
        object.SetActive(active);
        return object;
    }
    Engine::World world;
};

} // namespace ManagersTests
