#pragma once

#include "engine/reflect/Registry.hpp"

#include <string>
#include <string_view>

namespace Tessivar::Utils {

/// The full name of the code module that holds the game's own classes, written in every stream.
inline constexpr std::string_view GameLibraryName =
    "Tessivar.Elements, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

/// Resolves class names read from a stream to registered serialisable types, whatever module name and
/// version the stream gives, so that files of other builds load as long as the class names match.
class FromAllAssembliesDeserializationBinder {
public:
    /// The type, or null. `assemblyName` is ignored; only types registered as serialisable resolve.
    const Engine::Reflect::TypeInfo* BindToType(std::string_view assemblyName,
                                                std::string_view typeName) const;
};

/// How class names of a stream are resolved: through the binder (any module name), or strictly (the
/// module must be the game's own, as the class library resolves names without a binder).
class TypeResolver {
public:
    explicit TypeResolver(bool withBinder) : useBinder(withBinder) {}
    const Engine::Reflect::TypeInfo* Resolve(std::string_view libraryName, std::string_view typeName) const;

private:
    bool useBinder;
};

/// The class library's name of the generic list of `elementTypeName` (a class of the game's module).
std::string GenericListName(std::string_view elementTypeName);

/// The element type and its module of a generic list class name (views into `listName`), or false when it
/// is none.
bool ParseGenericListName(std::string_view listName, std::string_view& elementType,
                          std::string_view& elementLibrary);

} // namespace Tessivar::Utils
