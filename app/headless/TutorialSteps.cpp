#include "app/headless/TutorialSteps.hpp"

#include "app/headless/AuthoredField.hpp"

#include <algorithm>

namespace Headless {

const std::array<TutorialStep, 14>& TutorialSteps() {
    static const std::array<TutorialStep, 14> steps = {{
        {1, "Tutorial_Start", "tutorialStart"},
        {2, "Tutorial_ClickOnFire", "tutorialClickFire"},
        {3, "Tutorial_WeakWater", "tutorialWeakToWater"},
        {4, "Tutorial_CloseUpgrade", "tutorialCloseUpgrade"},
        {5, "Tutorial_GoToLaboratory", "tutorialGoTolaboratory"},
        {6, "Tutorial_ClickFireLab", "tutorialClickFireLab"},
        {7, "Tutorial_ClickIceLab", "tutorialClickIceLab"},
        {8, "Tutorial_YourHaveWater", "tutorialYourHaveWater"},
        {9, "Tutorial_CloseLab", "tutorialCloseLab"},
        {10, "Tutorial_LetsFight", "tutorialLetsFight"},
        {11, "Tutorial_ReceivedFire", "tutorialReceivedFire"},
        {12, "Tutorial_UpgradeFire", "tutorialUpgradeFire"},
        {13, "Tutorial_CloseUpgrade2", "tutorialCloseUpgrade2"},
        {14, "Tutorial_LetsFight2", "tutorialLetsFight2"},
    }};
    return steps;
}

std::vector<Engine::GameObject*> StepObjects(const Tessivar::MainMenu::UITutorial& tutorial,
                                             const TutorialStep& step) {
    std::vector<Engine::GameObject*> objects;
    const auto list = AuthoredField<std::vector<Engine::Ref<Engine::GameObject>>>(tutorial, step.list);
    if (!list)
        return objects;
    for (const auto& entry : *list)
        if (Engine::GameObject* object = entry.Get())
            objects.push_back(object);
    return objects;
}

bool StepShown(const Tessivar::MainMenu::UITutorial& tutorial, const TutorialStep& step) {
    const auto objects = StepObjects(tutorial, step);
    return std::any_of(objects.begin(), objects.end(),
                       [](const Engine::GameObject* object) { return object->ActiveSelf(); });
}

} // namespace Headless
