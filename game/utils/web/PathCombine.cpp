#include "game/utils/web/PathCombine.hpp"

namespace Tessivar::Utils {

std::string CombinePath(const std::string& first, const std::string& second) {
    if (second.empty())
        return first;
    if (first.empty() || second.front() == '/')
        return second;
    if (first.back() == '/')
        return first + second;
    return first + "/" + second;
}

} // namespace Tessivar::Utils
