#pragma once

#include <cstdint>
#include <filesystem>

namespace Headless {

/// Notices that a file was written since the last look. The game replaces its save atomically (a new
/// file renamed over the old one), so every save gives the file a new identity on the disk; two saves
/// between two looks count as one.
class SaveWatch {
public:
    /// Watches `file`, which need not exist yet; what is there now counts as seen.
    explicit SaveWatch(std::filesystem::path file);

    /// Whether the file was created or replaced since the last call (or the construction).
    bool Changed();
    const std::filesystem::path& File() const { return file; }

private:
    struct Stamp {
        bool exists = false;
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = 0;
        int64_t modifiedNs = 0;
        int64_t changedNs = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    Stamp Look() const;

    std::filesystem::path file;
    Stamp last;
};

} // namespace Headless
