#include "game/utils/web/WebData.hpp"

#include <utility>

namespace Tessivar::Utils {

WebData::WebData(std::string methodName, std::vector<std::uint8_t> body,
                 std::map<std::string, std::string> fields)
    : method(std::move(methodName)), data(std::move(body)), headers(std::move(fields)) {
}

} // namespace Tessivar::Utils
