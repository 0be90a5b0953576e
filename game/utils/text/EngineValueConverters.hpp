#pragma once

#include "engine/core/Math.hpp"
#include "game/utils/serialization/BinaryCodec.hpp"

#include <array>
#include <string>
#include <utility>

namespace Tessivar::Utils::Serialization {

/// The library the engine's value types are written under.
inline const Nrbf::LibraryName& EngineValueLibrary() {
    static const Nrbf::LibraryName library(
        "Engine.CoreModule, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    return library;
}

/// The name and float components of one of the engine's value types.
template <class T> struct ValueComponents;
template <> struct ValueComponents<Engine::Vector2> {
    static constexpr const char* name = "Engine.Vector2";
    static constexpr std::array<std::pair<const char*, float Engine::Vector2::*>, 2> members{
        {{"x", &Engine::Vector2::x}, {"y", &Engine::Vector2::y}}};
};
template <> struct ValueComponents<Engine::Vector3> {
    static constexpr const char* name = "Engine.Vector3";
    static constexpr std::array<std::pair<const char*, float Engine::Vector3::*>, 3> members{
        {{"x", &Engine::Vector3::x}, {"y", &Engine::Vector3::y}, {"z", &Engine::Vector3::z}}};
};
template <> struct ValueComponents<Engine::Quaternion> {
    static constexpr const char* name = "Engine.Quaternion";
    static constexpr std::array<std::pair<const char*, float Engine::Quaternion::*>, 4> members{
        {{"x", &Engine::Quaternion::x},
         {"y", &Engine::Quaternion::y},
         {"z", &Engine::Quaternion::z},
         {"w", &Engine::Quaternion::w}}};
};
template <> struct ValueComponents<Engine::Color> {
    static constexpr const char* name = "Engine.Color";
    static constexpr std::array<std::pair<const char*, float Engine::Color::*>, 4> members{
        {{"r", &Engine::Color::r},
         {"g", &Engine::Color::g},
         {"b", &Engine::Color::b},
         {"a", &Engine::Color::a}}};
};

/// The converters a deep copy gives the binary serialiser for the engine's value types, which it cannot
/// map by itself: each is an in-place instance of its components, copied one by one. The save file never
/// holds these types, so only a deep copy includes this header.
template <class T> struct ValueTypeCodec {
    using Parts = ValueComponents<T>;

    static Nrbf::MemberType Type(WriteContext&) {
        return Nrbf::MemberType::OfClass(Parts::name, EngineValueLibrary());
    }
    static Nrbf::Value Write(const T& value, WriteContext& c) {
        Nrbf::ClassValue instance(Parts::name, EngineValueLibrary(), Nrbf::Placement::InPlace);
        for (const auto& [member, pointer] : Parts::members)
            instance.AddMember(member, Nrbf::PrimitiveValue(value.*pointer));
        return c.graph.Add(std::move(instance));
    }
    static void Read(const Nrbf::Value& value, T& out, ReadContext& c) {
        const Nrbf::ClassValue* instance = c.graph.ClassIf(value);
        if (!instance || instance->Name() != Parts::name)
            throw SerializationError(std::string("A member of type ") + Parts::name +
                                     " holds another kind of value.");
        for (const auto& [member, pointer] : Parts::members) {
            const Nrbf::Value* component = instance->FindMember(member);
            const float* number = component ? Nrbf::PrimitiveIf<float>(*component) : nullptr;
            if (!number)
                throw SerializationError(std::string("The component ") + member + " of a " + Parts::name +
                                         " is missing.");
            out.*pointer = *number;
        }
    }
    static T Zero() { return T{}; }
};

template <> struct BinaryCodec<Engine::Vector2> : ValueTypeCodec<Engine::Vector2> {};
template <> struct BinaryCodec<Engine::Vector3> : ValueTypeCodec<Engine::Vector3> {};
template <> struct BinaryCodec<Engine::Quaternion> : ValueTypeCodec<Engine::Quaternion> {};
template <> struct BinaryCodec<Engine::Color> : ValueTypeCodec<Engine::Color> {};

} // namespace Tessivar::Utils::Serialization
