#include "game/utils/web/StatusNames.hpp"

#include <algorithm>

namespace Tessivar::Utils {

std::string NameOfStatus(std::span<const StatusName> names, int code) {
    const auto found =
        std::lower_bound(names.begin(), names.end(), code,
                         [](const StatusName& entry, int wanted) { return entry.code < wanted; });
    if (found != names.end() && found->code == code)
        return std::string(found->name);
    return std::to_string(code);
}

} // namespace Tessivar::Utils
