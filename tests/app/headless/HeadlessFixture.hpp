#pragma once

#include "app/headless/RunHeadless.hpp"
#include "engine/system/Folders.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/data/SaveService.hpp"
#include "sdk/Analytics.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace HeadlessTests {

/// The small game of the fixtures: a menu like the shipped one with the whole tutorial, a loading screen
/// and two dungeons of two rooms each (three spawners of the three start kinds, a door, a finish). The
/// first dungeon's enemies are Ice (it pays 120 coins, 30 xp, Fire x2 and Air x1), the second's Water
/// (150 coins, 40 xp, Ice x2); a new profile holds Fire x3 and Ice x2 and 100 coins.
inline std::filesystem::path FixtureContent() {
    return std::filesystem::path(ELEMENTS_TEST_FIXTURES) / "headless";
}

/// What one `RunHeadless` printed and returned.
struct Played {
    int code = -1;
    std::string out;
    std::string err;

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    /// The printed lines that contain `part`, in order.
    std::vector<std::string> LinesWith(const std::string& part) const {
        std::vector<std::string> found;
        for (const std::string& line : Lines())
            if (line.find(part) != std::string::npos)
                found.push_back(line);
        return found;
    }
    /// The printed lines without their time stamps.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const std::string& line : Lines())
            if (line.rfind("[", 0) == 0 && line.find("] ") != std::string::npos)
                events.push_back(line.substr(line.find("] ") + 2));
        return events;
    }
};

/// Checks that `parts` occur in `lines` in this order (each in a later line than the one before).
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& parts) {
    std::size_t at = 0;
    for (const std::string& part : parts) {
        while (at < lines.size() && lines[at].find(part) == std::string::npos)
            ++at;
        if (at == lines.size())
            return ::testing::AssertionFailure() << "no line with \"" << part << "\" in order";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

/// A fresh data folder and analytics run for every test, and a way to play into it with the fixture
/// content or a copy.
class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest() { Sdk::Analytics::Reset(); }
    ~HeadlessTest() override { Sdk::Analytics::Reset(); }

    /// Plays with `options` (its content folder defaults to the fixtures').
    Played Play(Headless::PlayOptions options) {
        if (options.contentRoot.empty())
            options.contentRoot = FixtureContent();
        std::ostringstream out, err;
        Played played;
        played.code = Headless::RunHeadless(options, out, err);
        played.out = out.str();
        played.err = err.str();
        return played;
    }
    Played Play(int runs = 1, uint32_t seed = 1) {
        Headless::PlayOptions options;
        options.runs = runs;
        options.seed = seed;
        return Play(options);
    }

    /// The profile in the save file, or null when there is none or it cannot be read.
    std::shared_ptr<Tessivar::Profiles::PlayerProfile> Saved() const {
        return Tessivar::Profiles::SaveService(Tessivar::Common::DependencyContainer::SaveFilePath())
            .Read()
            .profile;
    }
    /// Removes everything the game wrote, as a fresh machine has it.
    void EmptyDataFolder() {
        for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
            std::filesystem::remove_all(entry.path());
    }

    Engine::ScopedDataFolder data;
};

/// A copy of the fixture content in a temporary folder, for tests that change it.
class ContentCopy {
public:
    ContentCopy() {
        folder = std::filesystem::temp_directory_path() /
                 ("elements-headless-content-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        std::filesystem::remove_all(folder);
        std::filesystem::copy(FixtureContent(), folder, std::filesystem::copy_options::recursive);
    }
    ~ContentCopy() { std::filesystem::remove_all(folder); }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    const std::filesystem::path& Path() const { return folder; }

    nlohmann::json Read(const std::string& file) const {
        std::ifstream in(folder / file);
        return nlohmann::json::parse(in);
    }
    void Write(const std::string& file, const nlohmann::json& document) const {
        std::ofstream(folder / file) << document.dump(1);
    }
    /// The object named `name` among the scene's root objects.
    static nlohmann::json& Root(nlohmann::json& scene, const std::string& name) {
        for (auto& object : scene["objects"])
            if (object.value("name", "") == name)
                return object;
        throw std::runtime_error("no root object " + name);
    }

private:
    std::filesystem::path folder;
    static inline int count = 0;
};

} // namespace HeadlessTests
