#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace LayeringTests {

/// An `#include` of a project header from a layer that may not see it.
struct UpwardInclude {
    std::filesystem::path file; ///< relative to the scanned root
    int line = 0;
    std::string included; ///< the path as written
};

/// Every include in `engine/`, `sdk/`, `action/`, `game/` and `app/` under `root` that reaches a layer above
/// the file's own: engine sees only engine; sdk sees engine and sdk; action sees engine and action; game sees
/// all but app; app sees all.
std::vector<UpwardInclude> FindUpwardIncludes(const std::filesystem::path& root);

} // namespace LayeringTests
