#include "engine/system/FileError.hpp"

#include <cerrno>
#include <fmt/format.h>

namespace Engine {

FileError::FileError(std::string_view action, std::filesystem::path path_, std::error_code code_)
    : std::runtime_error(fmt::format("Cannot {} {}: {}", action, path_.string(), code_.message())),
      path(std::move(path_)), code(code_) {
}

std::error_code LastSystemError() {
    return {errno, std::generic_category()};
}

} // namespace Engine
