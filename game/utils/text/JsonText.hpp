#pragma once

#include "engine/core/Log.hpp"
#include "game/utils/text/XmlText.hpp"

#include <exception>
#include <string>
#include <string_view>
#include <typeindex>

namespace Tessivar::Utils {

/// The layout of JSON text.
enum class JsonPrint {
    Compact, ///< on one line, no spaces
    Pretty,  ///< one member or item per line, indented by four spaces
};

namespace Text {

/// The JSON text of the root value (see `SerializeToJson`); throws on failure.
std::string WriteJsonText(Pointee root, JsonPrint prettyPrint);
/// Reads JSON text into `*value` of type `type`. Returns false, leaving the value alone, for text that holds
/// no object (empty or white space only, or null); throws on failure.
bool ReadJsonText(std::string_view json, void* value, std::type_index type);

} // namespace Text

/// The JSON text of `obj` as its run-time type: an object of its public fields and public read-write
/// properties (lists as arrays, enumeration values by member name, date-times as {"ticks", "kind"}); a
/// null shared pointer gives "null". On failure the failure is logged as a warning and the result is empty.
template <class T> std::string SerializeToJson(const T& obj, JsonPrint prettyPrint = JsonPrint::Compact) {
    try {
        RegisterTextType<T>();
        if constexpr (Text::IsSharedPointer<T>::value)
            if (!obj)
                return "null";
        return Text::WriteJsonText(Text::RootOf(obj), prettyPrint);
    } catch (const std::exception& e) {
        Engine::Log::Warning(e.what());
        return {};
    }
}

/// Reads JSON text into a new T in `result`; true exactly when that gave an object. Text without one
/// (empty, white space, null) gives false and T's empty value without a warning; on failure the failure is
/// logged as a warning, `result` is set to T's empty value and the result is false.
template <class T> bool TryDeserializeFromJson(std::string_view json, T& result) {
    try {
        RegisterTextType<T>();
        T value{};
        const bool found = Text::ReadJsonText(json, &value, typeid(T));
        result = found ? std::move(value) : T{};
        return found;
    } catch (const std::exception& e) {
        Engine::Log::Warning(e.what());
        result = T{};
        return false;
    }
}

/// The value read from `json`, or `def` when there is none or reading fails.
template <class T> T DeserializeFromJson(std::string_view json, T def = T{}) {
    T result{};
    return TryDeserializeFromJson(json, result) ? result : def;
}

} // namespace Tessivar::Utils
