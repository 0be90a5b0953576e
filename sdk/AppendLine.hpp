#pragma once

#include <filesystem>
#include <string_view>

namespace Sdk {

/// Appends `line` and a line break to the file at `path`, creating it if needed, in one unbuffered write so
/// the line is in the file when the call returns. A file whose last line was cut short (no final line break)
/// gets the break first, so the new line never runs on into it. `line` must not hold a line break itself.
/// A new file is private to its owner (0600); a link at `path` is never followed (it fails). Throws
/// Engine::FileError on failure.
void AppendLine(const std::filesystem::path& path, std::string_view line);

} // namespace Sdk
