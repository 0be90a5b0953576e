#pragma once

#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine {

/// Use of a reference whose target was never set or has been destroyed.
/// `target` is the referenced type when a `Ref` threw, so the failure can name the field left empty.
class EmptyReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
    EmptyReferenceError(const std::string& message, std::type_index referenced, bool wasNeverSet)
        : std::logic_error(message), target(referenced), neverSet(wasNeverSet) {}
    std::type_index target = typeid(void);
    bool neverSet = false;
};

/// A request the engine cannot carry out in the current state (e.g. a sequence on an inactive object).
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// The readable name of a C++ type, e.g. "Engine::GameObject".
std::string TypeNameOf(const std::type_info& type);

} // namespace Engine
