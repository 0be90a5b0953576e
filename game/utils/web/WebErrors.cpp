#include "game/utils/web/WebErrors.hpp"

#include "game/utils/web/Url.hpp"

namespace Tessivar::Utils {

InvalidUrlError::InvalidUrlError(const std::string& url, const std::string& reason)
    : std::invalid_argument("Invalid URL " + RedactUrl(url) + ": " + reason) {
}

} // namespace Tessivar::Utils
