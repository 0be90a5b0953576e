#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Describe.hpp"

#include <boost/describe.hpp>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace EngineTests {

/// The steps seen, as "<label>.<step>", in call order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// Writes every lifecycle step it receives to the journal.
class Recorder : public Engine::Component {
public:
    std::string label;
    Engine::Ref<Engine::GameObject> partner;
    std::vector<int> numbers;
    Engine::ListenerList<> onSignal;

    void Ping() { Note("Ping"); }
    void Say(std::string words) { Note("Say " + words); }

protected:
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnUpdate() override {
        if (recordUpdates)
            Note("OnUpdate@" + std::to_string(GetWorld().Time().frameCount));
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

public:
    bool recordUpdates = true;

private:
    void Note(const std::string& step) { Journal().push_back(label + "." + step); }
    BOOST_DESCRIBE_CLASS(Recorder, (Engine::Component), (label, partner, numbers, onSignal, Ping, Say), (),
                         ())
};

inline void RegisterTestTypes() {
    Engine::Reflect::RegisterClass<Recorder>("Tests.Recorder");
}

/// A content root in a fresh temporary folder, removed afterwards.
class TempContent {
public:
    TempContent() {
        // Tests run as parallel processes: the process id keeps their folders apart.
        root = std::filesystem::temp_directory_path() /
               ("elements-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(root);
    }
    ~TempContent() { std::filesystem::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    std::filesystem::path root;

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
};

} // namespace EngineTests
