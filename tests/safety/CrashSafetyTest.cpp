// The save file against the hardest stop there is: the game is killed with SIGKILL while it saves, over and
// over, and what is left must always load as one of the profiles it wrote.
#include "ChildProcess.hpp"
#include "FolderWatch.hpp"
#include "SafetyProfiles.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/system/Folders.hpp"
#include "game/data/DataTypes.hpp"
#include "game/data/DependencyContainer.hpp"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <optional>
#include <poll.h>
#include <random>
#include <sched.h>
#include <string>

namespace {

namespace fs = std::filesystem;
using SafetyTests::FileChange;
using Tessivar::Common::DependencyContainer;

constexpr int Kills = 200;
constexpr const char* SaveName = "save.dat";

/// The step of a save right after which the kill comes. Each is seen from outside the child: its own lines
/// before and after Save, and the file system's events for the save's temporary file and the rename.
enum class Stage { Announced, TemporaryCreated, TemporaryWritten, TemporaryClosed, Renamed, Returned, Count };
constexpr std::array<const char*, static_cast<int>(Stage::Count)> StageNames{
    "announced", "temporary created", "temporary written", "temporary closed", "renamed", "returned"};

bool IsTemporary(const std::string& name) {
    return name.starts_with(std::string(".") + SaveName + ".tmp");
}

/// Whether a file event is the step `stage` of a save.
bool IsStage(const SafetyTests::FileEvent& event, Stage stage) {
    const bool temporary = IsTemporary(event.name);
    switch (stage) {
    case Stage::TemporaryCreated:
        return temporary && event.change == FileChange::Created;
    case Stage::TemporaryWritten:
        return temporary && event.change == FileChange::Written;
    case Stage::TemporaryClosed:
        return temporary && event.change == FileChange::ClosedAfterWriting;
    case Stage::Renamed:
        return event.name == SaveName && event.change == FileChange::MovedIn;
    default:
        return false;
    }
}

/// Which of one child's saves a file event belongs to. Each save creates one temporary, writes and closes it
/// under its own name and renames it once, all in order, so counting from the child's first save is exact;
/// the child's lines cannot tell, as the next save's "start" may be read before the last save's events.
class SaveOfEvent {
public:
    explicit SaveOfEvent(int first) : nextCreated(first), nextRenamed(first) {}

    std::optional<int> Of(const SafetyTests::FileEvent& event) {
        if (event.name == SaveName)
            return event.change == FileChange::MovedIn ? std::optional(nextRenamed++) : std::nullopt;
        if (!IsTemporary(event.name))
            return std::nullopt;
        if (event.change == FileChange::Created)
            return temporaries[event.name] = nextCreated++;
        const auto found = temporaries.find(event.name);
        return found == temporaries.end() ? std::nullopt : std::optional(found->second);
    }

private:
    int nextCreated;
    int nextRenamed;
    std::map<std::string, int> temporaries;
};

/// What the child announced: the newest save that returned, and the one it had started after that.
struct SaveLog {
    std::optional<int> done;
    std::optional<int> started;

    void Take(const std::string& line) {
        const auto space = line.find(' ');
        const int n = std::stoi(line.substr(space + 1));
        if (line.substr(0, space) == "start") {
            started = n;
        } else {
            done = n;
            started.reset();
        }
    }
};

class CrashSafetyTest : public ::testing::Test {
protected:
    void SetUp() override { Tessivar::RegisterDataTypes(); }

    /// The profile in the save file as the game reads it at start-up, or null when none reads.
    std::shared_ptr<Tessivar::Profiles::PlayerProfile> Load() {
        DependencyContainer& container = DependencyContainer::Instance();
        container.PlayerProfile.reset();
        container.Load();
        return container.PlayerProfile;
    }

    fs::path SavePath() const { return data.Path() / SaveName; }

    int LeftoverTemporaries() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(data.Path()))
            count += IsTemporary(entry.path().filename().string()) ? 1 : 0;
        return count;
    }

    /// Runs the save loop from save `first` on and kills it right after `stage` of save `target`, or of a
    /// later save if the child got past that one before its steps were seen; `target` is then the save whose
    /// step was seen. The log has everything the child announced before it died.
    void KillAt(int first, int& target, Stage stage, int yields, SaveLog& saves) {
        SafetyTests::FolderWatch watch(data.Path());
        SaveOfEvent saveOf(first);
        SafetyTests::ChildProcess child({SAFETY_SAVE_LOOP, std::to_string(first)}, "ELEMENTS_DATA_DIR",
                                        data.Path().string());
        for (bool reached = false; !reached;) {
            pollfd waits[] = {{child.Output(), POLLIN, 0}, {watch.Descriptor(), POLLIN, 0}};
            ASSERT_GE(::poll(waits, 2, -1), 0);
            for (const std::string& line : child.TakeLines()) {
                const bool wasTarget = saves.started == target;
                saves.Take(line);
                reached = reached || (stage == Stage::Announced && saves.started == target) ||
                          (stage == Stage::Returned && wasTarget && saves.done == target);
            }
            ASSERT_FALSE(child.Ended()) << "the save loop stopped";
            for (const auto& event : watch.Take()) {
                const std::optional<int> save = saveOf.Of(event);
                reached = reached || (save == target && IsStage(event, stage));
            }
            if (!reached && saves.done >= target)
                target = *saves.done + 1; // missed: the same step of the next save
        }
        for (int i = 0; i < yields; ++i)
            ::sched_yield();
        ASSERT_TRUE(child.KillAndReap());
        // What it said before it died counts too: the file may be newer than the step that was seen.
        for (const std::string& line : child.TakeLines())
            saves.Take(line);
    }

    Engine::ScopedDataFolder data;
    Engine::World world;
};

TEST_F(CrashSafetyTest, AGameKilledWhileSavingAlwaysLeavesTheLastSavedProfileOrTheOneItWasSaving) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Engine::CaptureLog log;
    SaveLog saves;
    std::array<int, static_cast<int>(Stage::Count)> kills{};
    std::array<int, static_cast<int>(Stage::Count)> foundNew{};

    for (int round = 0; round < Kills; ++round) {
        const int next = saves.done.value_or(0) + 1;
        const auto stage =
            static_cast<Stage>(std::uniform_int_distribution(0, static_cast<int>(Stage::Count) - 1)(random));
        int target = next + std::uniform_int_distribution(0, 3)(random);
        // A little slack after the step, so that kills also land inside the system calls that follow it.
        const int yields = std::uniform_int_distribution(0, 50)(random);
        SCOPED_TRACE("kill " + std::to_string(round + 1) + " after the step '" +
                     StageNames[static_cast<int>(stage)] + "' of save " + std::to_string(target));
        ASSERT_NO_FATAL_FAILURE(KillAt(next, target, stage, yields, saves));

        const auto loaded = Load();
        if (!loaded) {
            ASSERT_FALSE(saves.done) << "the save file does not load after save " << *saves.done
                                     << " returned";
            ASSERT_FALSE(fs::exists(SavePath())) << "the first save left a file that does not load";
            continue;
        }
        const int index = loaded->coins;
        ASSERT_TRUE(index == saves.done || index == saves.started)
            << "the file holds profile " << index << "; the last save that returned wrote "
            << saves.done.value_or(0) << ", the one in progress " << saves.started.value_or(0);
        ASSERT_EQ(SafetyTests::DifferenceFromLoopProfile(*loaded, index), "") << "profile " << index;
        ++kills[static_cast<int>(stage)];
        foundNew[static_cast<int>(stage)] += index == target ? 1 : 0;
        // Once its rename has happened, the new profile is the save: no kill may take it back.
        if (stage == Stage::Renamed || stage == Stage::Returned) {
            EXPECT_GE(index, target) << "a kill after the rename lost the new profile";
        }
        // The file is known now; the next round's saves go on from it.
        saves.done = index;
        saves.started.reset();
        // Each save first removes the temporaries that killed saves left: only the last victim's may stay.
        EXPECT_LE(LeftoverTemporaries(), 1) << "temporary files of killed saves pile up";
    }

    EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty()) << "a load found a damaged file";
    EXPECT_FALSE(fs::exists(SavePath().string() + ".bad"));
    std::cout << Kills
              << " kills; after each step, the kills and how many found the save they cut short done:";
    for (int s = 0; s < static_cast<int>(Stage::Count); ++s) {
        std::cout << " " << StageNames[s] << " " << kills[s] << "/" << foundNew[s] << ";";
        // Every step is seen from outside, so each of them must have been hit.
        EXPECT_GT(kills[s], 0) << "no kill after the step '" << StageNames[s] << "'";
    }
    std::cout << " " << LeftoverTemporaries() << " temporary file(s) left by the last kill\n";

    // A save that completes leaves nothing but the save file.
    DependencyContainer& container = DependencyContainer::Instance();
    const int last = saves.done.value_or(0) + 1;
    container.PlayerProfile = SafetyTests::LoopProfile(last);
    container.Save();
    EXPECT_EQ(LeftoverTemporaries(), 0);
    const auto loaded = Load();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(SafetyTests::DifferenceFromLoopProfile(*loaded, last), "");
}

} // namespace
