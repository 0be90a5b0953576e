#include "game/analytics/ElementName.hpp"

#include "game/analytics/EnumeratorName.hpp"

namespace Tessivar::Analytics {

std::string ElementName(Configs::EElementType type) {
    return EnumeratorName(type);
}

} // namespace Tessivar::Analytics
