#include "app/headless/ElementNames.hpp"

#include "game/analytics/ElementName.hpp"

#include <algorithm>
#include <cctype>

namespace Headless {

namespace {

using Tessivar::Configs::EElementType;

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::optional<EElementType> ParseElement(std::string_view name) {
    for (const EElementType kind : Tessivar::Configs::CardElementTypes) {
        if (SameIgnoringCase(name, Tessivar::Analytics::ElementName(kind)))
            return kind;
    }
    return std::nullopt;
}

std::string CardElementNames() {
    std::string names;
    for (const EElementType kind : Tessivar::Configs::CardElementTypes) {
        if (!names.empty())
            names += ", ";
        names += Tessivar::Analytics::ElementName(kind);
    }
    return names;
}

} // namespace Headless
