#include "game/utils/serialization/TypeBinder.hpp"

namespace Tessivar::Utils {

namespace {
constexpr std::string_view ListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view ListSuffix = "]]";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}
} // namespace

const Engine::Reflect::TypeInfo*
FromAllAssembliesDeserializationBinder::BindToType(std::string_view, std::string_view typeName) const {
    // One module holds every game type, so "each loaded module, then the game's own" is one lookup.
    const auto* type = Engine::Reflect::Registry::Instance().Find(typeName);
    return type && type->serializable ? type : nullptr;
}

const Engine::Reflect::TypeInfo* TypeResolver::Resolve(std::string_view libraryName,
                                                       std::string_view typeName) const {
    if (!useBinder && libraryName != GameLibraryName)
        return nullptr;
    return FromAllAssembliesDeserializationBinder{}.BindToType(libraryName, typeName);
}

std::string GenericListName(std::string_view elementTypeName) {
    return std::string(ListPrefix) + std::string(elementTypeName) + ", " + std::string(GameLibraryName) +
           std::string(ListSuffix);
}

bool ParseGenericListName(std::string_view listName, std::string_view& elementType,
                          std::string_view& elementLibrary) {
    if (!listName.starts_with(ListPrefix) || !listName.ends_with(ListSuffix))
        return false;
    std::string_view inner =
        listName.substr(ListPrefix.size(), listName.size() - ListPrefix.size() - ListSuffix.size());
    auto comma = inner.find(',');
    elementType = Trim(inner.substr(0, comma));
    elementLibrary = comma == std::string_view::npos ? std::string_view() : Trim(inner.substr(comma + 1));
    return !elementType.empty();
}

} // namespace Tessivar::Utils
