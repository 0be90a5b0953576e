#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace Tessivar::Profiles {

/// Keeps a save file that the game is about to write over (damaged, or repaired on load) beside it, so
/// that no progress is ever lost to a save point: "save.dat.bad", then "save.dat.bad.2" up to
/// "save.dat.bad.10". Once all ten are there, the oldest of them makes room, which bounds what damaged
/// saves take on the disk. Copies never follow or replace a link planted under one of those names.
class SaveAside {
public:
    static constexpr int MaxCopies = 10;

    /// Writes `bytes` (the save as read) as the next copy beside `save`, with the save's permissions
    /// `mode` or tighter (never more than its owner's read and write). Returns the copy's path; throws
    /// Engine::FileError when no copy could be made, the save then being left alone.
    static std::filesystem::path Copy(const std::filesystem::path& save, std::span<const std::uint8_t> bytes,
                                      unsigned mode);
    /// Renames `file` (the save, or the file its link leads to) to the next copy beside `save`, for a file
    /// too large to copy. Returns the copy's path; throws Engine::FileError when it cannot be moved.
    static std::filesystem::path Move(const std::filesystem::path& save, const std::filesystem::path& file);
};

} // namespace Tessivar::Profiles
