#pragma once

#include "engine/system/PreferencesFormat.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// The key-value preferences store: 32-bit integers, 32-bit floats and strings by key, kept in a file.
/// Changes live in memory until Save(). Main thread only.
class PreferencesStore {
public:
    /// The store's file name in the persistent data folder.
    static constexpr std::string_view FileName = "preferences.txt";

    /// Opens the store in the persistent data folder; throws FileError when that folder cannot be created.
    PreferencesStore();
    /// Opens the store kept in `file`. A missing file is an empty store; a damaged or unreadable one gives a
    /// warning in the log and an empty store.
    explicit PreferencesStore(std::filesystem::path file);

    /// The file Save() writes.
    const std::filesystem::path& FilePath() const { return file; }

    /// These store `value` under `key`, replacing a value of any type.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// These return the value under `key`, or `fallback` when there is none or it has another type.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    /// Whether any value is stored under `key`.
    bool HasKey(std::string_view key) const;
    /// Removes the value under `key`, if any.
    void DeleteKey(std::string_view key);
    /// Removes every value.
    void DeleteAll();

    /// Writes the whole store to its file by atomic replacement (creating the folder if needed); throws
    /// FileError on failure, and the file on disk then holds what it held before.
    void Save() const;

private:
    template <typename T> const T* Find(std::string_view key) const;
    void Set(std::string_view key, PreferenceValue value);

    std::filesystem::path file;
    PreferenceMap values;
};

} // namespace Engine
