#include "engine/nrbf/MemberType.hpp"

namespace Engine::Nrbf {

MemberType MemberType::OfPrimitive(PrimitiveType type) {
    return {BinaryType::Primitive, type, {}, {}};
}

MemberType MemberType::OfString() {
    return {BinaryType::String, PrimitiveType::Int32, {}, {}};
}

MemberType MemberType::OfObject() {
    return {BinaryType::Object, PrimitiveType::Int32, {}, {}};
}

MemberType MemberType::OfSystemClass(std::string className) {
    return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(className), {}};
}

MemberType MemberType::OfClass(std::string className, LibraryName library) {
    return {BinaryType::Class, PrimitiveType::Int32, std::move(className), std::move(library)};
}

MemberType MemberType::OfObjectArray() {
    return {BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}};
}

MemberType MemberType::OfStringArray() {
    return {BinaryType::StringArray, PrimitiveType::Int32, {}, {}};
}

MemberType MemberType::OfPrimitiveArray(PrimitiveType type) {
    return {BinaryType::PrimitiveArray, type, {}, {}};
}

bool MemberType::operator==(const MemberType& other) const {
    if (kind != other.kind) {
        return false;
    }
    switch (kind) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        return primitive == other.primitive;
    case BinaryType::SystemClass:
        return className == other.className;
    case BinaryType::Class:
        return className == other.className && library == other.library;
    default:
        return true;
    }
}

std::string_view BinaryTypeName(BinaryType type) {
    switch (type) {
    case BinaryType::Primitive:
        return "Primitive";
    case BinaryType::String:
        return "String";
    case BinaryType::Object:
        return "Object";
    case BinaryType::SystemClass:
        return "SystemClass";
    case BinaryType::Class:
        return "Class";
    case BinaryType::ObjectArray:
        return "ObjectArray";
    case BinaryType::StringArray:
        return "StringArray";
    case BinaryType::PrimitiveArray:
        return "PrimitiveArray";
    }
    return "unknown";
}

} // namespace Engine::Nrbf
