#pragma once

#include "engine/nrbf/LibraryName.hpp"
#include "engine/nrbf/PrimitiveValue.hpp"

#include <cstdint>
#include <string>

namespace Engine::Nrbf {

/// The kind of declared type of a member or array element, numbered as on the wire.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// The declared type of a member or of an array's elements: the kind plus the kind's additional information.
struct MemberType {
    /// What kind of type.
    BinaryType kind = BinaryType::Object;
    /// The primitive kind, for Primitive and PrimitiveArray.
    PrimitiveType primitive = PrimitiveType::Int32;
    /// The class name, for SystemClass and Class.
    std::string className;
    /// The class's library, for Class.
    LibraryName library;

    /// A primitive of the given kind, written without a record of its own.
    static MemberType OfPrimitive(PrimitiveType type);
    /// A string.
    static MemberType OfString();
    /// Any object (declared as the class library's root object type).
    static MemberType OfObject();
    /// A class of the system library.
    static MemberType OfSystemClass(std::string className);
    /// A class of a named library.
    static MemberType OfClass(std::string className, LibraryName library);
    /// An array of objects.
    static MemberType OfObjectArray();
    /// An array of strings.
    static MemberType OfStringArray();
    /// An array of primitives of the given kind.
    static MemberType OfPrimitiveArray(PrimitiveType type);

    /// Equal kinds with equal additional information (fields the kind does not use are ignored).
    bool operator==(const MemberType& other) const;
};

/// The kind's name as on the wire ("SystemClass").
std::string_view BinaryTypeName(BinaryType type);

} // namespace Engine::Nrbf
