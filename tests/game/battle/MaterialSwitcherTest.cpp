#include "BattleFixture.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "game/battle/ElementalMaterialSwitcher.hpp"

using namespace BattleTests;
using Tessivar::Battle::CharacterElementalType;
using Tessivar::Battle::ElementalMaterialSwitcher;

namespace {

class MaterialSwitcherTest : public BattleTest {
protected:
    static Engine::MaterialRef Named(const char* name) { return std::make_shared<Engine::Material>(name); }

    ElementalMaterialSwitcher& Hero(EElementType type) {
        Engine::GameObject& object = world.CreateObject("Hero");
        object.SetActive(false);
        auto& element = object.AddComponent<CharacterElementalType>();
        element.Type = type;
        auto& switcher = object.AddComponent<ElementalMaterialSwitcher>();
        switcher.character = &element;
        switcher.materials = {{EElementType::Fire, Named("Flame")},
                              {EElementType::Ice, Named("Frost")},
                              {EElementType::Ice, Named("SecondFrost")}};
        for (const char* part : {"Body", "Cape"}) {
            auto& renderer = world.CreateObject(part, &object).AddComponent<Engine::SkinnedMeshRenderer>();
            renderer.SetSharedMaterial(Named("Plain"));
            switcher.models.emplace_back(renderer);
        }
        object.SetActive(true);
        return switcher;
    }
    static std::vector<std::string> Materials(const ElementalMaterialSwitcher& switcher) {
        std::vector<std::string> out;
        for (const auto& model : switcher.models)
            out.push_back(model->SharedMaterial()->name);
        return out;
    }
};

TEST_F(MaterialSwitcherTest, EveryModelTakesTheFirstMaterialOfTheElementWhenFirstActive) {
    ElementalMaterialSwitcher& switcher = Hero(EElementType::Ice);
    EXPECT_EQ(Materials(switcher), (std::vector<std::string>{"Plain", "Plain"}));
    Run(1);
    EXPECT_EQ(Materials(switcher), (std::vector<std::string>{"Frost", "Frost"}));
    // The models share the authored material; none is copied on the way.
    EXPECT_EQ(switcher.models[0]->SharedMaterial(), switcher.materials[1].Material());
}

TEST_F(MaterialSwitcherTest, ASwitchAfterAChangeOfElementFollowsItAndAnElementWithoutMaterialKeepsTheLast) {
    ElementalMaterialSwitcher& switcher = Hero(EElementType::Water);
    Run(1);
    EXPECT_EQ(Materials(switcher), (std::vector<std::string>{"Plain", "Plain"}));
    struct Step {
        EElementType type;
        const char* expected;
    };
    const Step steps[] = {{EElementType::Fire, "Flame"},
                          {EElementType::Lava, "Flame"},
                          {EElementType::Ice, "Frost"},
                          {EElementType::Air, "Frost"}};
    auto& element = *switcher.character;
    for (const auto& step : steps) {
        element.Type = step.type;
        switcher.SwitchMaterial();
        EXPECT_EQ(Materials(switcher), (std::vector<std::string>{step.expected, step.expected}));
    }
}

} // namespace
