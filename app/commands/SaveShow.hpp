#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace App {

/// `elements save show [FILE]`: prints the profile in the save file (default: the data folder's) as JSON.
/// Returns the exit code: 0, or 1 with one clear line on `err` for a missing or unreadable file.
int SaveShow(const std::optional<std::string>& file, std::ostream& out, std::ostream& err);

} // namespace App
