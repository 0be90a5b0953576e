#include "game/utils/text/TextWalk.hpp"

#include "game/utils/text/TextErrors.hpp"

#include <algorithm>

namespace Tessivar::Utils::Text {

void TextWalk::Push(std::string segment) {
    if (path.size() >= MaxDepth)
        Fail("the value is nested more than " + std::to_string(MaxDepth) + " levels deep");
    path.push_back(std::move(segment));
}

void TextWalk::EnterObject(const void* object, std::string_view typeName) {
    if (std::find(objects.begin(), objects.end(), object) != objects.end())
        Fail("a circular reference was detected while writing an object of type " + std::string(typeName));
    objects.push_back(object);
}

std::string TextWalk::Path() const {
    if (path.empty())
        return "/";
    std::string out;
    for (const auto& segment : path)
        out += "/" + segment;
    return out;
}

void TextWalk::Fail(const std::string& message) const {
    throw TextSerializationError("at " + Path() + ": " + message);
}

} // namespace Tessivar::Utils::Text
