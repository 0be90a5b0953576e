#pragma once

#include "engine/nrbf/ArrayValue.hpp"
#include "engine/nrbf/ClassValue.hpp"
#include "engine/nrbf/Value.hpp"

#include <cstddef>
#include <deque>
#include <string>
#include <variant>
#include <vector>

namespace Engine::Nrbf {

/// Anything a `Graph` holds by index: a class instance, an array or a string.
using Object = std::variant<ClassValue, ArrayValue, std::string>;

/// An object graph: every object in one arena, linked by `ObjectRef` indices (so sharing and cycles need
/// no owning pointers), and the root value. References to added objects stay valid as more are added.
///
/// Building one, as a mapping layer does for each object it turns into the model:
///     Graph graph;
///     const LibraryName lib("Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
///     auto kind = graph.AddClass("Game.Kind", lib, Placement::InPlace);   // a boxed enum
///     graph.Class(kind).AddMember("value__", std::int32_t{4});
///     auto entry = graph.AddClass("Game.Entry", lib);
///     graph.Class(entry)
///         .AddMember("type", MemberType::OfClass("Game.Kind", lib), kind)
///         .AddMember("count", std::int32_t{2});
///     graph.SetRoot(entry);
/// Reading one back, by member name:
///     const auto* read = graph.ClassIf(graph.Root());
///     const auto* count = read ? read->FindMember("count") : nullptr;
///     const auto* value = count ? PrimitiveIf<std::int32_t>(*count) : nullptr;
class Graph {
public:
    /// Adds a class instance without members and returns its reference.
    ObjectRef AddClass(std::string name, LibraryName library, Placement placement = Placement::Referenced);
    /// Adds a ready instance.
    ObjectRef Add(ClassValue value);
    /// Adds an array.
    ObjectRef Add(ArrayValue value);
    /// Adds a single-dimensional array from index 0.
    ObjectRef AddArray(MemberType elementType, std::vector<Value> items = {});
    /// Adds a string (UTF-8).
    ObjectRef AddString(std::string text);

    /// Number of objects.
    std::size_t Size() const { return objects.size(); }
    /// The object; ModelError for a reference outside this graph.
    const Object& At(ObjectRef ref) const;
    /// The object, to change it; ModelError for a reference outside this graph.
    Object& At(ObjectRef ref);

    /// The class instance; ModelError when it is something else.
    const ClassValue& Class(ObjectRef ref) const;
    /// The class instance, to change it; ModelError when it is something else.
    ClassValue& Class(ObjectRef ref);
    /// The array; ModelError when it is something else.
    const ArrayValue& Array(ObjectRef ref) const;
    /// The array, to change it; ModelError when it is something else.
    ArrayValue& Array(ObjectRef ref);
    /// The string; ModelError when it is something else.
    const std::string& String(ObjectRef ref) const;

    /// The class instance the value refers to, or nullptr (null, primitive, other kind, outside the graph).
    const ClassValue* ClassIf(const Value& value) const;
    /// As above, to change it.
    ClassValue* ClassIf(const Value& value);
    /// The array the value refers to, or nullptr.
    const ArrayValue* ArrayIf(const Value& value) const;
    /// As above, to change it.
    ArrayValue* ArrayIf(const Value& value);
    /// The string the value refers to, or nullptr.
    const std::string* StringIf(const Value& value) const;

    /// The root value (an object for any graph that is written or read).
    const Value& Root() const { return root; }
    /// Sets the root value.
    void SetRoot(Value value) { root = std::move(value); }

private:
    ObjectRef Push(Object object);
    const Object* Find(const Value& value) const;

    std::deque<Object> objects;
    Value root;
};

} // namespace Engine::Nrbf
