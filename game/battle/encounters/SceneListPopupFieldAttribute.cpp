#include "game/battle/encounters/SceneListPopupFieldAttribute.hpp"

#include <algorithm>

namespace Tessivar::Attributes {

namespace {
std::vector<SceneListPopupFieldAttribute::MarkedField>& Marks() {
    static std::vector<SceneListPopupFieldAttribute::MarkedField> marks;
    return marks;
}
} // namespace

void SceneListPopupFieldAttribute::Mark(std::string typeName, std::string fieldName) {
    if (!IsMarked(typeName, fieldName))
        Marks().push_back({std::move(typeName), std::move(fieldName)});
}

bool SceneListPopupFieldAttribute::IsMarked(std::string_view typeName, std::string_view fieldName) {
    return std::any_of(Marks().begin(), Marks().end(), [&](const MarkedField& m) {
        return m.typeName == typeName && m.fieldName == fieldName;
    });
}

const std::vector<SceneListPopupFieldAttribute::MarkedField>& SceneListPopupFieldAttribute::MarkedFields() {
    return Marks();
}

} // namespace Tessivar::Attributes
