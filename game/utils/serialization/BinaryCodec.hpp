#pragma once

#include "engine/core/Errors.hpp"
#include "engine/nrbf/Graph.hpp"
#include "engine/reflect/Registry.hpp"
#include "engine/system/DateTime.hpp"
#include "game/utils/collections/EntryList.hpp"
#include "game/utils/serialization/TypeBinder.hpp"

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Tessivar::Utils {

/// A graph that cannot be turned into the object asked for (unknown class, wrong member kind, ...).
class SerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Serialization {

namespace Nrbf = Engine::Nrbf;

/// State of turning one object graph into a stream model.
struct WriteContext {
    Nrbf::Graph graph;
    Nrbf::LibraryName library{std::string(GameLibraryName)};
    /// Objects already added, so that shared objects stay shared.
    std::map<const void*, Nrbf::ObjectRef> added;
};

/// An object made from a class instance of the graph, with its type; empty until it is made.
struct MadeObject {
    /// The C++ type it was made as.
    const std::type_info* type = nullptr;
    /// The object, shared by every reference to its instance.
    std::shared_ptr<void> object;
};

/// State of turning a read stream model back into objects.
struct ReadContext {
    /// Reading `graph`, with class names resolved by `resolver`.
    ReadContext(const Nrbf::Graph& graph_, TypeResolver resolver_)
        : graph(graph_), resolver(resolver_), made(graph_.Size()) {}

    const Nrbf::Graph& graph;
    TypeResolver resolver;
    /// By graph index, the objects already made: a second reference must want the same type.
    std::vector<MadeObject> made;
    int depth = 0;
};

/// The registered qualified name of T; a type without one cannot be written.
template <class T> std::string RegisteredName() {
    const auto* type = Engine::Reflect::Registry::Instance().Find(typeid(T));
    if (!type || !type->serializable)
        throw SerializationError("Type '" + Engine::TypeNameOf(typeid(T)) +
                                 "' is not marked as serializable.");
    return type->name;
}

/// Checks that a class read from the stream is a T.
template <class T> void ExpectClass(const Nrbf::ClassValue& value, ReadContext& c) {
    const auto* type = c.resolver.Resolve(value.Library().Name(), value.Name());
    if (!type)
        throw SerializationError("Unable to find type '" + value.Name() + "' of assembly '" +
                                 value.Library().Name() + "'.");
    if (type->cppType != typeid(T))
        throw SerializationError("Object of type '" + value.Name() + "' cannot be converted to type '" +
                                 RegisteredName<T>() + "'.");
}

/// How one C++ type maps to the stream: its declared member type, and how a value is written and read.
/// The primary template is undefined: a type without a mapping fails to compile.
template <class T, class Enable = void> struct BinaryCodec;

template <class T> struct PrimitiveCodec {
    static Nrbf::MemberType Type(WriteContext&) {
        return Nrbf::MemberType::OfPrimitive(Nrbf::PrimitiveTypeOf(Nrbf::PrimitiveValue(T{})));
    }
    static Nrbf::Value Write(const T& value, WriteContext&) { return Nrbf::PrimitiveValue(value); }
    static void Read(const Nrbf::Value& value, T& out, ReadContext&) {
        const T* p = Nrbf::PrimitiveIf<T>(value);
        if (!p)
            throw SerializationError(
                "A member of primitive type " +
                std::string(Nrbf::PrimitiveTypeName(Nrbf::PrimitiveTypeOf(Nrbf::PrimitiveValue(T{})))) +
                " holds another kind of value.");
        out = *p;
    }
    static T Zero() { return T{}; }
};

template <> struct BinaryCodec<bool> : PrimitiveCodec<bool> {};
template <> struct BinaryCodec<std::int32_t> : PrimitiveCodec<std::int32_t> {};
template <> struct BinaryCodec<std::int64_t> : PrimitiveCodec<std::int64_t> {};
template <> struct BinaryCodec<float> : PrimitiveCodec<float> {};
template <> struct BinaryCodec<double> : PrimitiveCodec<double> {};

template <> struct BinaryCodec<std::string> {
    static Nrbf::MemberType Type(WriteContext&) { return Nrbf::MemberType::OfString(); }
    static Nrbf::Value Write(const std::string& value, WriteContext& c) { return c.graph.AddString(value); }
    static void Read(const Nrbf::Value& value, std::string& out, ReadContext& c) {
        if (Nrbf::IsNull(value)) {
            out.clear();
            return;
        }
        const std::string* s = c.graph.StringIf(value);
        if (!s)
            throw SerializationError("A string member holds another kind of value.");
        out = *s;
    }
    static std::string Zero() { return {}; }
};

/// Date-times as the 64-bit value of ticks and kind.
template <> struct BinaryCodec<Engine::DateTime> {
    static Nrbf::MemberType Type(WriteContext&) {
        return Nrbf::MemberType::OfPrimitive(Nrbf::PrimitiveType::DateTime);
    }
    static Nrbf::Value Write(const Engine::DateTime& value, WriteContext&) {
        return Nrbf::PrimitiveValue(Nrbf::DateTime{static_cast<std::uint64_t>(value.ToBinary())});
    }
    static void Read(const Nrbf::Value& value, Engine::DateTime& out, ReadContext&) {
        const auto* p = Nrbf::PrimitiveIf<Nrbf::DateTime>(value);
        if (!p)
            throw SerializationError("A date-time member holds another kind of value.");
        try {
            out = Engine::DateTime::FromBinary(static_cast<std::int64_t>(p->raw));
        } catch (const std::out_of_range& e) {
            throw SerializationError(std::string("A date-time member is out of range: ") + e.what());
        }
    }
    static Engine::DateTime Zero() { return Engine::DateTime(0); }
};

/// Enumerations as the class library boxes them: an in-place instance with the one member "value__".
template <class E> struct BinaryCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static Nrbf::MemberType Type(WriteContext& c) {
        return Nrbf::MemberType::OfClass(RegisteredName<E>(), c.library);
    }
    static Nrbf::Value Write(const E& value, WriteContext& c) {
        Nrbf::ClassValue boxed(RegisteredName<E>(), c.library, Nrbf::Placement::InPlace);
        boxed.AddMember("value__", Nrbf::PrimitiveValue(static_cast<std::int32_t>(value)));
        return c.graph.Add(std::move(boxed));
    }
    static void Read(const Nrbf::Value& value, E& out, ReadContext& c) {
        const Nrbf::ClassValue* boxed = c.graph.ClassIf(value);
        if (!boxed)
            throw SerializationError("An enumeration member holds another kind of value.");
        ExpectClass<E>(*boxed, c);
        const Nrbf::Value* raw = boxed->FindMember("value__");
        const std::int32_t* number = raw ? Nrbf::PrimitiveIf<std::int32_t>(*raw) : nullptr;
        if (!number)
            throw SerializationError("The enumeration value of '" + boxed->Name() + "' is missing.");
        out = static_cast<E>(*number);
    }
    static E Zero() { return E{}; }
};

template <class T>
concept DescribedClass = boost::describe::has_describe_members<T>::value && std::is_class_v<T>;

/// Described classes as referenced instances with every described field, in declared order.
template <DescribedClass T> struct BinaryCodec<std::shared_ptr<T>> {
    using Members = boost::describe::describe_members<T, boost::describe::mod_any_access>;

    static Nrbf::MemberType Type(WriteContext& c) {
        return Nrbf::MemberType::OfClass(RegisteredName<T>(), c.library);
    }
    static Nrbf::Value Write(const std::shared_ptr<T>& value, WriteContext& c) {
        if (!value)
            return Nrbf::Null{};
        if (auto it = c.added.find(value.get()); it != c.added.end())
            return it->second;
        Nrbf::ObjectRef ref = c.graph.AddClass(RegisteredName<T>(), c.library);
        c.added.emplace(value.get(), ref);
        boost::mp11::mp_for_each<Members>([&](auto D) {
            using Field = std::remove_cvref_t<decltype((*value).*D.pointer)>;
            auto type = BinaryCodec<Field>::Type(c);
            auto member = BinaryCodec<Field>::Write((*value).*D.pointer, c);
            c.graph.Class(ref).AddMember(D.name, std::move(type), std::move(member));
        });
        return ref;
    }
    static void Read(const Nrbf::Value& value, std::shared_ptr<T>& out, ReadContext& c) {
        if (Nrbf::IsNull(value)) {
            out.reset();
            return;
        }
        const auto* ref = Nrbf::RefIf(value);
        const Nrbf::ClassValue* stored = c.graph.ClassIf(value);
        if (!ref || !stored)
            throw SerializationError("A class member holds another kind of value.");
        // The index is the graph's own: ClassIf found the instance there.
        MadeObject& known = c.made.at(ref->index);
        if (known.object) {
            if (*known.type != typeid(T))
                throw SerializationError("An object of type '" + stored->Name() +
                                         "' is referred to where another type is expected.");
            out = std::static_pointer_cast<T>(known.object);
            return;
        }
        ExpectClass<T>(*stored, c);
        if (++c.depth > 64)
            throw SerializationError("The object graph is nested too deeply.");
        auto made = std::make_shared<T>();
        known = {&typeid(T), made};
        const bool inDeclaredOrder = InDeclaredOrder(*stored);
        std::size_t index = 0;
        // Filled from the stream alone: a field the stream lacks stays zero, not a new object's default.
        boost::mp11::mp_for_each<Members>([&](auto D) {
            using Field = std::remove_cvref_t<decltype((*made).*D.pointer)>;
            (*made).*D.pointer = BinaryCodec<Field>::Zero();
            const Nrbf::Value* member =
                inDeclaredOrder ? &stored->ValueAt(index) : stored->FindMember(D.name);
            ++index;
            if (member)
                BinaryCodec<Field>::Read(*member, (*made).*D.pointer, c);
        });
        --c.depth;
        out = std::move(made);
    }
    static std::shared_ptr<T> Zero() { return nullptr; }

private:
    /// Whether the stream has exactly the described members in declared order, as every stream of this
    /// writer does: then each member is found at its own index, without a search by name.
    static bool InDeclaredOrder(const Nrbf::ClassValue& stored) {
        if (stored.MemberCount() != boost::mp11::mp_size<Members>::value)
            return false;
        std::size_t index = 0;
        bool same = true;
        boost::mp11::mp_for_each<Members>(
            [&](auto D) { same = same && stored.Info(index++).name == D.name; });
        return same;
    }
};

/// The growable list: the class library's generic list with its backing array, size and change counter.
template <class T> struct BinaryCodec<Utils::EntryList<T>> {
    using Entry = BinaryCodec<std::shared_ptr<T>>;

    static Nrbf::MemberType Type(WriteContext&) {
        return Nrbf::MemberType::OfSystemClass(GenericListName(RegisteredName<T>()));
    }
    static Nrbf::Value Write(const Utils::EntryList<T>& list, WriteContext& c) {
        Nrbf::ObjectRef ref = c.graph.AddClass(GenericListName(RegisteredName<T>()), Nrbf::LibraryName());
        std::vector<Nrbf::Value> items;
        for (const auto& entry : list)
            items.push_back(Entry::Write(entry, c));
        items.resize(static_cast<std::size_t>(list.Capacity()), Nrbf::Null{});
        Nrbf::ObjectRef array = c.graph.AddArray(Entry::Type(c), std::move(items));
        c.graph.Class(ref)
            .AddMember("_items", Nrbf::MemberType::OfClass(RegisteredName<T>() + "[]", c.library), array)
            .AddMember("_size", Nrbf::PrimitiveValue(static_cast<std::int32_t>(list.Size())))
            .AddMember("_version", Nrbf::PrimitiveValue(list.Version()));
        return ref;
    }
    static void Read(const Nrbf::Value& value, Utils::EntryList<T>& out, ReadContext& c) {
        out = {};
        if (Nrbf::IsNull(value))
            return;
        const Nrbf::ClassValue* stored = c.graph.ClassIf(value);
        std::string_view elementType, elementLibrary;
        if (!stored || !ParseGenericListName(stored->Name(), elementType, elementLibrary))
            throw SerializationError("A list member holds another kind of value.");
        const auto* element = c.resolver.Resolve(elementLibrary, elementType);
        if (!element || element->cppType != typeid(T))
            throw SerializationError("Unable to find type '" + std::string(elementType) + "' of assembly '" +
                                     std::string(elementLibrary) + "'.");
        const Nrbf::Value* itemsValue = stored->FindMember("_items");
        const Nrbf::Value* sizeValue = stored->FindMember("_size");
        const Nrbf::Value* versionValue = stored->FindMember("_version");
        const std::int32_t* size = sizeValue ? Nrbf::PrimitiveIf<std::int32_t>(*sizeValue) : nullptr;
        const std::int32_t* version = versionValue ? Nrbf::PrimitiveIf<std::int32_t>(*versionValue) : nullptr;
        const Nrbf::ArrayValue* items = itemsValue ? c.graph.ArrayIf(*itemsValue) : nullptr;
        if (!items || !size || !version || *size < 0 || static_cast<std::size_t>(*size) > items->items.size())
            throw SerializationError("The list '" + stored->Name() + "' is damaged.");
        std::vector<std::shared_ptr<T>> entries;
        for (std::int32_t i = 0; i < *size; ++i) {
            std::shared_ptr<T> entry;
            Entry::Read(items->items[static_cast<std::size_t>(i)], entry, c);
            entries.push_back(std::move(entry));
        }
        out = Utils::EntryList<T>::Restore(std::move(entries), static_cast<std::int32_t>(items->items.size()),
                                           *version);
    }
    static Utils::EntryList<T> Zero() { return {}; }
};

} // namespace Serialization
} // namespace Tessivar::Utils
