#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tessivar::Attributes {

/// Marks fields of registered types that hold a scene name, so that authoring tools offer the scenes
/// for them and content checks can verify the names. It changes nothing at run time.
class SceneListPopupFieldAttribute {
public:
    /// One marked field: the qualified type name and the field name.
    struct MarkedField {
        std::string typeName;
        std::string fieldName;
        friend bool operator==(const MarkedField&, const MarkedField&) = default;
    };

    /// Marks `fieldName` of the type registered as `typeName`; marking twice keeps one mark.
    static void Mark(std::string typeName, std::string fieldName);
    /// Whether the field carries the mark.
    static bool IsMarked(std::string_view typeName, std::string_view fieldName);
    /// Every marked field, in the order marked.
    static const std::vector<MarkedField>& MarkedFields();
};

} // namespace Tessivar::Attributes
