#include "../render/ContentFolder.hpp"
#include "engine/core/World.hpp"
#include "engine/media/Animator.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/media/MediaTypes.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "engine/reflect/Contexts.hpp"

#include <gtest/gtest.h>

using namespace Engine;
using namespace EngineTests;

namespace {

class MediaContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterMediaTypes();
        world.SetContentRoot(content.root);
    }
    ContentFolder content;
    World world;
};

TEST_F(MediaContentTest, AuthoredMediaComponentsLoadAndBehaveAsAuthored) {
    content.Write("scenes/Battle.json", R"({"objects": [
        {"name": "Enemy", "components": [{"type": "Engine.Animator", "defaultState": "walk",
            "states": [{"name": "walk", "length": 1.5}, {"name": "Attack", "length": 0.5}],
            "transitions": [{"from": "walk", "trigger": "Attack", "to": "Attack", "duration": 0.5}]}]},
        {"name": "Music", "components": [{"type": "Engine.AudioSource", "clip": "battle", "clipLength": 0.5,
            "loop": false}]},
        {"name": "Win", "components": [{"type": "Engine.AudioSource", "clip": "win", "clipLength": 3,
            "playOnEnable": false}]},
        {"name": "Spark", "components": [{"type": "Engine.ParticleSystem", "duration": 1, "playbackSpeed": 4}]}]})");
    world.LoadScene("Battle");
    Scene& scene = world.ActiveScene();
    auto* animator = scene.Root(0).GetComponent<Animator>();
    auto* music = scene.Root(1).GetComponent<AudioSource>();
    auto* win = scene.Root(2).GetComponent<AudioSource>();
    auto* spark = scene.Root(3).GetComponent<ParticleSystem>();
    ASSERT_TRUE(animator && music && win && spark);

    EXPECT_EQ(animator->CurrentState(), "walk");
    animator->SetTrigger("Attack");
    EXPECT_EQ(animator->CurrentState(), "Attack");
    EXPECT_FLOAT_EQ(animator->StateHistory().back().seconds, 0.75f);

    EXPECT_TRUE(music->IsPlaying()) << "plays when the scene starts";
    EXPECT_FALSE(win->IsPlaying());
    EXPECT_TRUE(spark->IsPlaying());
    EXPECT_FLOAT_EQ(spark->PlaybackSpeed(), 4);
    world.Tick(0.25f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(spark->IsPlaying()) << "1 s at four times the speed";
    world.Tick(0.25f);
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(MediaContentTest, ABadAnimatorRowIsALoadErrorNamingItsPath) {
    content.Write("scenes/Broken.json",
                  R"({"objects": [{"name": "A", "components": [{"type": "Engine.Animator",
        "states": [{"name": "idle"}, {"name": "run", "lenght": 1}]}]}]})");
    try {
        world.LoadScene("Broken");
        ADD_FAILURE() << "the scene loaded";
    } catch (const Reflect::LoadError& e) {
        EXPECT_EQ(std::string(e.what()), "scenes/Broken.json: /objects/0/components/0/states/1/lenght "
                                         "(Engine.Animator on 'A'): unknown field 'lenght'");
    }
}

} // namespace
