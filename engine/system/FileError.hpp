#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace Engine {

/// A file-system operation that failed; the message names the action, the path and the system's reason.
class FileError : public std::runtime_error {
public:
    /// `action` reads as a verb phrase: "Cannot " + action + " " + path + ": " + reason.
    FileError(std::string_view action, std::filesystem::path path, std::error_code code);

    /// The file or folder the operation was about.
    const std::filesystem::path& Path() const { return path; }
    /// The system's error (errno in the generic category).
    std::error_code Code() const { return code; }

private:
    std::filesystem::path path;
    std::error_code code;
};

/// The error of the last failed system call (errno).
std::error_code LastSystemError();

} // namespace Engine
