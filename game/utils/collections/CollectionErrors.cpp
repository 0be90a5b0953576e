#include "game/utils/collections/CollectionErrors.hpp"

namespace Tessivar::Utils {

ArgumentMissingError::ArgumentMissingError(const std::string& name)
    : std::invalid_argument("Argument " + name + " is missing"), paramName(name) {
}

ArgumentOutOfRangeError::ArgumentOutOfRangeError(const std::string& name, const std::string& reason)
    : std::out_of_range("Argument " + name + " is out of range: " + reason), paramName(name) {
}

} // namespace Tessivar::Utils
