#pragma once

#include <filesystem>

namespace Engine {

/// The temporary files that replacing a file atomically writes beside it, named
/// ".NAME.tmp-PID-XXXXXXXXXXXXXXXX" (the target's file name, the writing process's id, 16 lower-case
/// hexadecimal digits), and which of them are still in use. A writer killed before its rename leaves its
/// temporary behind; the next replacement of the same target removes it.
class ReplacementTemporaries {
public:
    /// A fresh name for a temporary of `target` in the target's folder, marked as in use by this process
    /// until it is released. Reserve it before creating the file, so that no sweep takes it for stale.
    static std::filesystem::path Reserve(const std::filesystem::path& target);
    /// Ends the mark of a reserved name, once its file has been renamed into place, removed or never made.
    static void Release(const std::filesystem::path& temporary);
    /// Removes the temporaries of `target` that nobody writes any more: those of this process whose names
    /// are not reserved, and those of processes that no longer run. Anything else in the folder (other
    /// targets' temporaries, other names, folders, links) stays; failures are ignored, as the next
    /// replacement sweeps again.
    static void RemoveStale(const std::filesystem::path& target);
};

} // namespace Engine
