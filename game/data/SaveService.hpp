#pragma once

#include "game/data/ConfigData.hpp"
#include "game/data/PlayerProfile.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Tessivar::Profiles {

/// What a save file turned out to hold.
enum class SaveStatus {
    Missing,    ///< no file: a first start
    Empty,      ///< a file without bytes: no progress in it
    Read,       ///< a profile
    Damaged,    ///< a file that holds no profile, or one larger than any save (not read whole)
    Unreadable, ///< a file that is there but cannot be opened or read (permissions, a folder, a disk error)
};

/// One reading of a save file.
struct SaveRead {
    SaveStatus status = SaveStatus::Missing;
    /// The profile, for Read.
    std::shared_ptr<PlayerProfile> profile;
    /// The bytes read, for Read and for a Damaged file that was read whole.
    std::vector<std::uint8_t> bytes;
    /// Why the file is Damaged or Unreadable, in one line.
    std::string reason;
    /// A Damaged file too large to read: it can only be moved aside, not copied.
    bool tooLarge = false;
};

/// What loading a save for play gave.
struct SaveLoad {
    /// The profile to play with; none when a new one is to be built.
    std::shared_ptr<PlayerProfile> profile;
    /// Why no save may write the file (one clear line for the player); empty while saves may.
    std::string blocked;
};

/// The one way the game's save file is read and written, with one set of rules: a file larger than any
/// profile is refused without being read whole; a link to the save that the player made is followed (one
/// of another user is not); what cannot be read is never written over; a damaged file, or a well-formed
/// one whose values the configuration cannot serve, is kept aside (SaveAside) before anything replaces it.
class SaveService {
public:
    /// Far above any profile (about 1 KB), far below what would strain memory.
    static constexpr std::size_t MaxBytes = 256 * 1024;

    explicit SaveService(std::filesystem::path file);
    const std::filesystem::path& File() const { return file; }

    /// Reads and decodes the file, changing nothing, logging nothing.
    SaveRead Read() const;
    /// Reads the file for play: logs the reader's warning for a damaged file and keeps it aside; repairs
    /// a profile against `config` (when given), logging each repair as a warning, keeping the original
    /// aside and writing the repaired profile. A file that cannot be read, or a damaged or repaired one that
    /// cannot be kept aside, blocks every later save of it, with a warning saying so.
    SaveLoad Load(const Configs::ConfigData* config) const;
    /// Writes `profile` as the whole file, atomically (Utils::SaveFile); throws on failure, and for a
    /// profile that serialises to nothing, leaving the file as it was.
    void Write(const std::shared_ptr<PlayerProfile>& profile) const;

private:
    std::filesystem::path file;
};

} // namespace Tessivar::Profiles
