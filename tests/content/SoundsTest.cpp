/*
 * Matches the audio sources authored in the scenes and templates with the sound bank, in both
 * directions. All sources are collected first; each one's clip is then looked up, checked for
 * length and loudness, and noted as played. The notes finally show whether the bank holds a sound
 * that no source uses.
 */
#include "engine/content/ContentFile.hpp"
#include "engine/core/World.hpp"
#include "engine/media/SoundBank.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace ContentTests {

namespace {

const std::filesystem::path Content = std::filesystem::path(ELEMENTS_SOURCE_DIR) / "content";

/// Every audio source authored anywhere in `node`, with the file it is in.
void CollectSources(const nlohmann::json& node, const std::string& file,
                    std::vector<std::pair<std::string, nlohmann::json>>& out) {
    if (node.is_object()) {
        // A source is recorded and its own values are still searched, so nested sources are found
        // as well.
        if (node.value("type", "") == "Engine.AudioSource")
            out.emplace_back(file, node);
        for (const auto& [key, value] : node.items())
            CollectSources(value, file, out);
    } else if (node.is_array()) {
        for (const auto& value : node)
            CollectSources(value, file, out);
    }
}

TEST(SoundsTest, EveryAuthoredSourceHasASoundOfItsLengthAndEverySoundIsPlayedSomewhere) {
    Engine::World world;
    world.SetContentRoot(Content);
    Engine::SoundBank& bank = world.Service<Engine::SoundBank>();

    std::vector<std::pair<std::string, nlohmann::json>> sources;
    // Looks only at the entries directly in these two folders, not below them.
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : std::filesystem::directory_iterator(Content / folder)) {
            const std::string label = std::string(folder) + "/" + entry.path().filename().string();
            CollectSources(Engine::ContentFile::Parse(entry.path(), label), label, sources);
        }
    ASSERT_FALSE(sources.empty());

    std::set<std::string> played;
    for (const auto& [file, source] : sources) {
        const std::string clip = source.value("clip", "");
        const Engine::SoundRecipe* recipe = bank.Recipe(clip);
        // Reports and goes on, so one run names every source without a sound.
        if (!recipe) {
            ADD_FAILURE() << file << ": no sound is made for the clip '" << clip << "'";
            continue;
        }
        // Noted before the checks, so a sound of the wrong length is not also reported as
        // unplayed.
        played.insert(clip);
        // The source's length says how long the game counts it as playing; the sound should last as long.
        EXPECT_FLOAT_EQ(source.value("clipLength", 0.0f), recipe->length) << file << ": " << clip;
        ASSERT_NE(bank.Samples(clip), nullptr);
        // Takes the absolute value, so swings below zero count too: samples of -0.3 and 0.1 give a
        // peak of 0.3.
        float peak = 0;
        for (float sample : *bank.Samples(clip))
            peak = std::max(peak, std::fabs(sample));
        EXPECT_GT(peak, 0.05f) << clip << " is heard";
    }
    for (const std::string& name : bank.Names())
        EXPECT_TRUE(played.contains(name)) << "the sound '" << name << "' is played by no source";
}

} // namespace

} // namespace ContentTests
