#pragma once

#include <string>
#include <typeindex>

namespace Tessivar::Utils {

/// A readable name of `type` for messages: its registered qualified name, a short name for the standard
/// types conversions know ("int32", "string", "date-time"), else the C++ name.
std::string TypeName(std::type_index type);

} // namespace Tessivar::Utils
