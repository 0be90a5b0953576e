#include "engine/nrbf/Errors.hpp"

#include <fmt/format.h>

namespace Engine::Nrbf {

FormatError::FormatError(std::size_t offset_, std::string reason_)
    : std::runtime_error(fmt::format("Malformed binary stream at byte {}: {}", offset_, reason_)),
      offset(offset_), reason(std::move(reason_)) {
}

} // namespace Engine::Nrbf
