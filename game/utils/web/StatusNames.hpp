#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Tessivar::Utils {

/// A protocol's status code with its enumerator name, one row of a name table.
struct StatusName {
    int code;
    std::string_view name;
};

/// The name `code` has in `names` (sorted by code, one row per code); a code without a row is written
/// as its number.
std::string NameOfStatus(std::span<const StatusName> names, int code);

} // namespace Tessivar::Utils
