#pragma once

#include "engine/core/Object.hpp"
#include "game/utils/collections/EntryList.hpp"
#include "game/utils/text/CodecTable.hpp"
#include "game/utils/text/EnumCodec.hpp"
#include "game/utils/text/ListCodec.hpp"
#include "game/utils/text/ObjectCodec.hpp"
#include "game/utils/text/PointerCodec.hpp"

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace Tessivar::Utils {

template <class T> void RegisterTextType();

namespace Text {

/// Which codec a C++ type gets and which types it is made of. Types with no specialisation have no text
/// form; writing or reading one fails (with a warning from the public operations), it does not compile
/// away. Numbers, bool, std::string and the engine's value types are in the table from the start.
template <class T, class Enable = void> struct TextTraits {
    static std::unique_ptr<ValueCodec> MakeCodec() { return nullptr; }
    static void RegisterParts() {}
};

template <class T>
struct TextTraits<
    T, std::enable_if_t<std::is_enum_v<T> && boost::describe::has_describe_enumerators<T>::value>> {
    static std::unique_ptr<ValueCodec> MakeCodec() { return std::make_unique<EnumCodec<T>>(); }
    static void RegisterParts() {}
};

template <class T> struct TextTraits<std::vector<T>, std::enable_if_t<std::is_default_constructible_v<T>>> {
    static std::unique_ptr<ValueCodec> MakeCodec() { return std::make_unique<ListCodec<T>>(); }
    static void RegisterParts() { RegisterTextType<T>(); }
};

template <class T> struct TextTraits<std::shared_ptr<T>> {
    static std::unique_ptr<ValueCodec> MakeCodec() { return std::make_unique<PointerCodec<T>>(); }
    static void RegisterParts() { RegisterTextType<T>(); }
};

template <class T> struct TextTraits<EntryList<T>> {
    static std::unique_ptr<ValueCodec> MakeCodec() {
        return std::make_unique<SequenceCodec<EntryList<T>, std::shared_ptr<T>>>();
    }
    static void RegisterParts() { RegisterTextType<std::shared_ptr<T>>(); }
};

/// Described plain classes (not scene objects or components): their public members' types and their bases
/// are registered with them.
template <class T>
struct TextTraits<T, std::enable_if_t<std::is_class_v<T> && boost::describe::has_describe_members<T>::value &&
                                      !std::is_base_of_v<Engine::Object, T>>> {
    static std::unique_ptr<ValueCodec> MakeCodec() { return std::make_unique<ObjectCodec<T>>(); }
    static void RegisterParts() {
        namespace bd = boost::describe;
        boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_public | bd::mod_inherited>>(
            [](auto D) { RegisterTextType<std::remove_cvref_t<decltype(std::declval<T&>().*D.pointer)>>(); });
        boost::mp11::mp_for_each<bd::describe_bases<T, bd::mod_any_access>>(
            [](auto D) { RegisterTextType<typename decltype(D)::type>(); });
    }
};

} // namespace Text

/// Gives T, and the types of its public members, lists and shared objects reachable from it, their text
/// forms. The XML and JSON operations call it for the type they are given; call it yourself for a derived
/// class that is written through a base (its run-time type) and for the types of registered properties.
/// Classes and enumerations also need their entry in the engine's reflection, which provides the names and
/// the members.
template <class T> void RegisterTextType() {
    using Traits = Text::TextTraits<std::remove_cv_t<T>>;
    auto& table = Text::CodecTable::Instance();
    std::lock_guard lock(table.RegistrationMutex());
    if (table.Find(typeid(T)))
        return;
    if (auto codec = Traits::MakeCodec()) {
        table.Add(std::move(codec));
        Traits::RegisterParts();
    }
}

} // namespace Tessivar::Utils
