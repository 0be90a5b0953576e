#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

/// Use of a reference whose target was never set or has been destroyed.
class EmptyReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A request the engine cannot carry out in the current state (e.g. a sequence on an inactive object).
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// The readable name of a C++ type, e.g. "Engine::GameObject".
std::string TypeNameOf(const std::type_info& type);

} // namespace Engine
