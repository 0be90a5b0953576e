#include "game/utils/reflection/Preferences.hpp"

#include "engine/system/Folders.hpp"
#include "game/utils/reflection/ReflectionErrors.hpp"
#include "game/utils/reflection/TypeNames.hpp"

#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <memory>

namespace Tessivar::Utils {

Engine::PreferencesStore& Preferences() {
    static std::map<std::filesystem::path, std::unique_ptr<Engine::PreferencesStore>> stores;
    const std::filesystem::path folder = Engine::Folders::PersistentDataPath();
    auto& store = stores[folder];
    if (!store)
        store = std::make_unique<Engine::PreferencesStore>(folder / Engine::PreferencesStore::FileName);
    return *store;
}

namespace Detail {

void ThrowNoPreferenceEncoding(std::type_index type) {
    throw MissingEntryError(fmt::format("Preferences cannot keep values of type {}", TypeName(type)));
}

} // namespace Detail

} // namespace Tessivar::Utils
