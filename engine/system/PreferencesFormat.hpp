#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

/// One stored preference: a 32-bit integer, a 32-bit float or a string of any bytes.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;
/// All preferences by key.
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

/// A preferences text that cannot be read back; the message says where and why.
class PreferencesFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The text form of the preferences file: a header line, one line per entry, and a closing line, e.g.
///     ElementsPreferences 1
///     int "level" 3
///     float "volume" 0x3f400000
///     string "name" "Ada%0A"
///     end
/// Keys and strings are quoted with every byte outside printable ASCII, '"' and '%' written as %XX;
/// floats are written as their bit pattern so that every value, NaNs included, reads back exactly.
std::string WritePreferences(const PreferenceMap& preferences);
/// Reads the text form back; throws PreferencesFormatError for anything it did not write, including a
/// truncated text and a key given twice.
PreferenceMap ReadPreferences(std::string_view text);

} // namespace Engine
