#pragma once

#include <string>

namespace Engine {

/// One thing wrong with how a component and what it relies on are set up, found by
/// `Component::CheckSetup` before anything runs.
struct SetupProblem {
    /// The content file and JSON path at fault; with `file` empty, `path` is a place inside the
    /// component's own authored JSON ("damageTo/panel"), or empty for the component as a whole.
    std::string file;
    std::string path;
    std::string message;
};

/// Where a component was authored: the content file and the JSON path of its entry (empty when it was
/// made in code).
struct AuthoredPlace {
    std::string file;
    std::string path;
};

} // namespace Engine
