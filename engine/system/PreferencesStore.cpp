#include "engine/system/PreferencesStore.hpp"

#include "engine/core/Log.hpp"
#include "engine/system/AtomicFile.hpp"
#include "engine/system/FileError.hpp"
#include "engine/system/Folders.hpp"

#include <fmt/format.h>

namespace Engine {

PreferencesStore::PreferencesStore() : PreferencesStore(Folders::PersistentDataPath() / FileName) {
}

PreferencesStore::PreferencesStore(std::filesystem::path file_) : file(std::move(file_)) {
    std::string text;
    try {
        text = ReadFileText(file);
    } catch (const FileError& error) {
        if (error.Code() != std::errc::no_such_file_or_directory)
            Log::Warning(fmt::format("Preferences: {}; starting with no preferences", error.what()));
        return;
    }
    try {
        values = ReadPreferences(text);
    } catch (const PreferencesFormatError& error) {
        // The damaged file stays on disk until the next Save() replaces it.
        Log::Warning(fmt::format("Preferences file {} is damaged ({}); starting with no preferences",
                                 file.string(), error.what()));
    }
}

void PreferencesStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void PreferencesStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

std::int32_t PreferencesStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto* value = Find<std::int32_t>(key);
    return value ? *value : fallback;
}

float PreferencesStore::GetFloat(std::string_view key, float fallback) const {
    const auto* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

bool PreferencesStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void PreferencesStore::DeleteKey(std::string_view key) {
    if (auto found = values.find(key); found != values.end())
        values.erase(found);
}

void PreferencesStore::DeleteAll() {
    values.clear();
}

void PreferencesStore::Save() const {
    const auto folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            throw FileError("create the folder of", file, error);
    }
    ReplaceFileAtomically(file, WritePreferences(values));
}

template <typename T> const T* PreferencesStore::Find(std::string_view key) const {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

void PreferencesStore::Set(std::string_view key, PreferenceValue value) {
    if (auto found = values.find(key); found != values.end())
        found->second = std::move(value);
    else
        values.emplace(std::string(key), std::move(value));
}

} // namespace Engine
