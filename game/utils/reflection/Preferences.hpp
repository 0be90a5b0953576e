#pragma once

#include "engine/system/DateTime.hpp"
#include "engine/system/PreferencesStore.hpp"
#include "game/utils/reflection/DateText.hpp"
#include "game/utils/reflection/Enums.hpp"
#include "game/utils/reflection/NumberText.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace Tessivar::Utils {

/// Whether SetPreference asks the store to write itself to disk at once.
enum class NeedSave { Yes, No };

/// The preferences store of the current persistent data folder: one store per folder, opened from its file
/// on first use and kept for the rest of the run, so that unsaved values survive a switch to another folder
/// and back. Main thread only.
Engine::PreferencesStore& Preferences();

namespace Detail {
[[noreturn]] void ThrowNoPreferenceEncoding(std::type_index type);
} // namespace Detail

/// The value stored under `name` in Preferences(), or `def` when there is none. The supported types and how
/// they are kept: int32 as an integer, float as a float, std::string as a string; Engine::DateTime as its
/// DateFormat text (read back with ParseDateTime, so without fraction of a second or kind); bool as the
/// integer 1 or 0 (true exactly when the stored integer is 1); any registered enumeration as its
/// GetEnumValue text (read back with GetEnumMember); double as its invariant general number text. `def`
/// takes the same way as a written value. Throws MissingEntryError, before touching the store, for any
/// other type, and TextFormatError when a stored date-time or double text does not read.
template <class T> T GetPreference(std::string_view name, const T& def = T{}) {
    if constexpr (std::is_enum_v<T>) {
        const std::string fallback = GetEnumValue(def);
        return GetEnumMember<T>(Preferences().GetString(name, fallback));
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return Preferences().GetInt(name, def);
    } else if constexpr (std::is_same_v<T, float>) {
        return Preferences().GetFloat(name, def);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Preferences().GetString(name, def);
    } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
        return ParseDateTime(Preferences().GetString(name, FormatDateTime(def, DateFormat)));
    } else if constexpr (std::is_same_v<T, bool>) {
        return Preferences().GetInt(name, def ? 1 : 0) == 1;
    } else if constexpr (std::is_same_v<T, double>) {
        const NumberFormat invariant = InvariantNumberFormat();
        return ParseDouble(Preferences().GetString(name, FormatNumber(def, invariant)), invariant);
    } else {
        Detail::ThrowNoPreferenceEncoding(typeid(T));
    }
}

/// Stores `val` under `name` in Preferences(), kept as GetPreference describes; then, when `needSave` is
/// Yes, has the store write itself to disk (Engine::FileError passes on). Throws MissingEntryError, before
/// touching the store, for an unsupported type.
template <class T>
void SetPreference(std::string_view name, const T& val, NeedSave needSave = NeedSave::Yes) {
    if constexpr (std::is_enum_v<T>) {
        const std::string text = GetEnumValue(val);
        Preferences().SetString(name, text);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        Preferences().SetInt(name, val);
    } else if constexpr (std::is_same_v<T, float>) {
        Preferences().SetFloat(name, val);
    } else if constexpr (std::is_same_v<T, std::string>) {
        Preferences().SetString(name, val);
    } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
        Preferences().SetString(name, FormatDateTime(val, DateFormat));
    } else if constexpr (std::is_same_v<T, bool>) {
        Preferences().SetInt(name, val ? 1 : 0);
    } else if constexpr (std::is_same_v<T, double>) {
        Preferences().SetString(name, FormatNumber(val, InvariantNumberFormat()));
    } else {
        Detail::ThrowNoPreferenceEncoding(typeid(T));
    }
    if (needSave == NeedSave::Yes)
        Preferences().Save();
}

} // namespace Tessivar::Utils
