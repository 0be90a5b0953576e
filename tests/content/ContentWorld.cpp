#include "ContentWorld.hpp"

#include "app/session/GameTypes.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiInput.hpp"
#include "game/data/DependencyContainer.hpp"

#include <stdexcept>

namespace ContentTests {

ContentWorld::ContentWorld(unsigned seed) {
    App::RegisterGameTypes();
    Engine::Random::Shared().Seed(seed);
    world.SetContentRoot(std::filesystem::path(ELEMENTS_SOURCE_DIR) / "content");
}

void ContentWorld::Load(const std::string& scene) {
    world.LoadScene(scene);
}

void ContentWorld::Frames(int count) {
    for (int i = 0; i < count; ++i)
        world.Tick(Step);
}

Engine::GameObject* ContentWorld::Find(std::string_view path) {
    Engine::GameObject* object = nullptr;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, slash - start);
        object = object ? object->FindChild(name) : world.ActiveScene().FindRoot(name);
        if (!object)
            return nullptr;
        start = slash + 1;
    }
    return object;
}

bool ContentWorld::Shown(std::string_view path) {
    const Engine::GameObject* object = Find(path);
    return object && object->ActiveInHierarchy();
}

void ContentWorld::Tap(const Engine::GameObject& control) {
    const auto* rect = control.GetComponent<Engine::RectTransform>();
    if (!rect)
        throw std::logic_error("'" + control.name + "' has no rectangle to tap");
    const Engine::Vector2 point = rect->ScreenRect().Center();
    auto& input = world.Service<Engine::UiInput>();
    input.PointerDown(point);
    input.PointerUp(point);
    Frames(1);
}

Tessivar::Common::DependencyContainer& ContentWorld::Container() {
    return Tessivar::Common::DependencyContainer::Instance();
}

Tessivar::Profiles::PlayerProfile& ContentWorld::Profile() {
    return *Container().PlayerProfile;
}

} // namespace ContentTests
