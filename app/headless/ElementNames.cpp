#include "app/headless/ElementNames.hpp"

#include "game/analytics/ElementName.hpp"

#include <algorithm>
#include <cctype>

namespace Headless {

namespace {

using Tessivar::Configs::EElementType;

constexpr int CardKinds = static_cast<int>(EElementType::None);

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::optional<EElementType> ParseElement(std::string_view name) {
    for (int value = 0; value < CardKinds; ++value) {
        const auto kind = static_cast<EElementType>(value);
        if (SameIgnoringCase(name, Tessivar::Analytics::ElementName(kind)))
            return kind;
    }
    return std::nullopt;
}

std::string CardElementNames() {
    std::string names;
    for (int value = 0; value < CardKinds; ++value) {
        if (value > 0)
            names += ", ";
        names += Tessivar::Analytics::ElementName(static_cast<EElementType>(value));
    }
    return names;
}

} // namespace Headless
