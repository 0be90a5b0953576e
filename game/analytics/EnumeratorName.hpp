#pragma once

#include <boost/describe/enum.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <string>
#include <type_traits>

namespace Tessivar::Analytics {

/// The enumerator's name as declared, the way the game writes an enumeration as text; a value without a
/// name (read from damaged data, say) gives its number instead, so the text still tells what it was.
template <class E>
requires boost::describe::has_describe_enumerators<E>::value std::string EnumeratorName(E value) {
    if (const char* name = boost::describe::enum_to_string(value, nullptr))
        return name;
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

} // namespace Tessivar::Analytics
