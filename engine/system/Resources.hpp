#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Built-in text resources: files under Folders::ResourcesPath(), named by their path without the extension
/// ("levels" finds "levels.json", "ui/strings" finds "ui/strings.txt").
class Resources {
public:
    /// The file of resource `name`, or nothing when there is none or the name could leave the resources
    /// folder (absolute, empty, or with "." or ".." parts). Of several files with that name, the first by
    /// file name.
    static std::optional<std::filesystem::path> Find(std::string_view name);
    /// The text of resource `name`, or nothing when there is none; throws FileError when it cannot be read.
    static std::optional<std::string> LoadText(std::string_view name);
};

} // namespace Engine
