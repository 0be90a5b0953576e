#include "engine/nrbf/Graph.hpp"

#include "engine/nrbf/Errors.hpp"

#include <fmt/format.h>
#include <limits>
#include <utility>

namespace Engine::Nrbf {

namespace {

template <class T> const char* KindName() {
    if constexpr (std::is_same_v<T, ClassValue>) {
        return "a class instance";
    } else if constexpr (std::is_same_v<T, ArrayValue>) {
        return "an array";
    } else {
        return "a string";
    }
}

template <class T> const T& Expect(const Object& object, ObjectRef ref) {
    if (const auto* value = std::get_if<T>(&object)) {
        return *value;
    }
    throw ModelError(fmt::format("Object {} is not {}", ref.index, KindName<T>()));
}

} // namespace

ObjectRef Graph::Push(Object object) {
    if (objects.size() >= std::numeric_limits<std::uint32_t>::max()) {
        throw ModelError("Graph is full");
    }
    objects.push_back(std::move(object));
    return {static_cast<std::uint32_t>(objects.size() - 1)};
}

ObjectRef Graph::Add(ClassValue value) {
    return Push(Object{std::move(value)});
}

ObjectRef Graph::Add(ArrayValue value) {
    return Push(Object{std::move(value)});
}

ObjectRef Graph::AddClass(std::string name, LibraryName library, Placement placement) {
    return Add(ClassValue(std::move(name), std::move(library), placement));
}

ObjectRef Graph::AddArray(MemberType elementType, std::vector<Value> items) {
    return Add(ArrayValue{std::move(elementType), std::move(items), ArrayShape::Single, {}, {}});
}

ObjectRef Graph::AddString(std::string text) {
    return Push(Object{std::in_place_type<std::string>, std::move(text)});
}

const Object& Graph::At(ObjectRef ref) const {
    if (ref.index >= objects.size()) {
        throw ModelError(
            fmt::format("Object {} is not in the graph of {} objects", ref.index, objects.size()));
    }
    return objects[ref.index];
}

Object& Graph::At(ObjectRef ref) {
    return const_cast<Object&>(std::as_const(*this).At(ref));
}

const ClassValue& Graph::Class(ObjectRef ref) const {
    return Expect<ClassValue>(At(ref), ref);
}

ClassValue& Graph::Class(ObjectRef ref) {
    return const_cast<ClassValue&>(std::as_const(*this).Class(ref));
}

const ArrayValue& Graph::Array(ObjectRef ref) const {
    return Expect<ArrayValue>(At(ref), ref);
}

ArrayValue& Graph::Array(ObjectRef ref) {
    return const_cast<ArrayValue&>(std::as_const(*this).Array(ref));
}

const std::string& Graph::String(ObjectRef ref) const {
    return Expect<std::string>(At(ref), ref);
}

const Object* Graph::Find(const Value& value) const {
    const auto* ref = RefIf(value);
    return ref && ref->index < objects.size() ? &objects[ref->index] : nullptr;
}

const ClassValue* Graph::ClassIf(const Value& value) const {
    const auto* object = Find(value);
    return object ? std::get_if<ClassValue>(object) : nullptr;
}

ClassValue* Graph::ClassIf(const Value& value) {
    return const_cast<ClassValue*>(std::as_const(*this).ClassIf(value));
}

const ArrayValue* Graph::ArrayIf(const Value& value) const {
    const auto* object = Find(value);
    return object ? std::get_if<ArrayValue>(object) : nullptr;
}

ArrayValue* Graph::ArrayIf(const Value& value) {
    return const_cast<ArrayValue*>(std::as_const(*this).ArrayIf(value));
}

const std::string* Graph::StringIf(const Value& value) const {
    const auto* object = Find(value);
    return object ? std::get_if<std::string>(object) : nullptr;
}

} // namespace Engine::Nrbf
