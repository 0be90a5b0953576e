#include "game/utils/reflection/Culture.hpp"

#include <locale>

namespace Tessivar::Utils {

NumberFormat InvariantNumberFormat() {
    return {};
}

NumberFormat CurrentNumberFormat() {
    const auto& punctuation = std::use_facet<std::numpunct<char>>(std::locale());
    return {punctuation.decimal_point(), punctuation.thousands_sep()};
}

} // namespace Tessivar::Utils
