#pragma once

#include <string>

namespace Tessivar::Utils {

/// Joins two path texts by the platform's rule: a "/" between them unless the first is empty or already
/// ends with one; a rooted `second` (starting with "/") replaces the whole; an empty `second` leaves
/// `first` unchanged.
std::string CombinePath(const std::string& first, const std::string& second);

} // namespace Tessivar::Utils
