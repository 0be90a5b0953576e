#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/reflect/ContentRules.hpp"
#include "engine/reflect/Contexts.hpp"

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Reflect {

/// How one field type is read from authored JSON and copied into a copy of its owner. Specialise for a
/// new field type; the primary template is left undefined so that an unsupported type fails to compile.
template <class T, class Enable = void> struct Codec;

std::string JsonKind(const nlohmann::json& value);

template <> struct Codec<bool> {
    static void Load(bool& out, const nlohmann::json& j, LoadContext& c) {
        if (!j.is_boolean())
            c.Fail("expected true or false, found " + JsonKind(j));
        out = j.get<bool>();
    }
    static void Copy(const bool& s, bool& t, CopyContext&) { t = s; }
};

template <class T> struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Load(T& out, const nlohmann::json& j, LoadContext& c) {
        if (!j.is_number_integer())
            c.Fail("expected an integer, found " + JsonKind(j));
        bool fits =
            j.is_number_unsigned() ? std::in_range<T>(j.get<uint64_t>()) : std::in_range<T>(j.get<int64_t>());
        if (!fits)
            c.Fail("integer " + j.dump() + " is out of range");
        out = j.get<T>();
    }
    static void Copy(const T& s, T& t, CopyContext&) { t = s; }
};

template <class T> struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Load(T& out, const nlohmann::json& j, LoadContext& c) {
        if (!j.is_number())
            c.Fail("expected a number, found " + JsonKind(j));
        out = j.get<T>();
    }
    static void Copy(const T& s, T& t, CopyContext&) { t = s; }
};

template <> struct Codec<std::string> {
    static void Load(std::string& out, const nlohmann::json& j, LoadContext& c) {
        if (!j.is_string())
            c.Fail("expected a string, found " + JsonKind(j));
        out = j.get<std::string>();
    }
    static void Copy(const std::string& s, std::string& t, CopyContext&) { t = s; }
};

/// Enumerations by member name (or by number).
template <class E> struct Codec<E, std::enable_if_t<boost::describe::has_describe_enumerators<E>::value>> {
    static void Load(E& out, const nlohmann::json& j, LoadContext& c) {
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<std::underlying_type_t<E>>());
            return;
        }
        if (!j.is_string())
            c.Fail("expected an enumeration member name, found " + JsonKind(j));
        const std::string name = j.get<std::string>();
        bool found = false;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
            if (!found && name == D.name) {
                out = D.value;
                found = true;
            }
        });
        if (!found)
            c.Fail("'" + name + "' is not a member of the enumeration");
    }
    static void Copy(const E& s, E& t, CopyContext&) { t = s; }
};

namespace Detail {
void LoadFloats(float* out, std::size_t minCount, std::size_t maxCount, const nlohmann::json& j,
                LoadContext& c);
}

template <> struct Codec<Vector2> {
    static void Load(Vector2& out, const nlohmann::json& j, LoadContext& c) {
        Detail::LoadFloats(&out.x, 2, 2, j, c);
    }
    static void Copy(const Vector2& s, Vector2& t, CopyContext&) { t = s; }
};
template <> struct Codec<Vector3> {
    static void Load(Vector3& out, const nlohmann::json& j, LoadContext& c) {
        Detail::LoadFloats(&out.x, 3, 3, j, c);
    }
    static void Copy(const Vector3& s, Vector3& t, CopyContext&) { t = s; }
};
/// Rotations are authored as Euler angles in degrees.
template <> struct Codec<Quaternion> {
    static void Load(Quaternion& out, const nlohmann::json& j, LoadContext& c) {
        Vector3 euler;
        Detail::LoadFloats(&euler.x, 3, 3, j, c);
        out = Quaternion::Euler(euler);
    }
    static void Copy(const Quaternion& s, Quaternion& t, CopyContext&) { t = s; }
};
/// Colours as [r, g, b] or [r, g, b, a], channels 0 to 1.
template <> struct Codec<Color> {
    static void Load(Color& out, const nlohmann::json& j, LoadContext& c) {
        out.a = 1;
        Detail::LoadFloats(&out.r, 3, 4, j, c);
    }
    static void Copy(const Color& s, Color& t, CopyContext&) { t = s; }
};

template <class T> struct Codec<std::vector<T>> {
    static void Load(std::vector<T>& out, const nlohmann::json& j, LoadContext& c) {
        if (!j.is_array())
            c.Fail("expected a list, found " + JsonKind(j));
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            PathScope scope(c, std::to_string(i));
            Codec<T>::Load(out[i], j[i], c);
        }
    }
    static void Copy(const std::vector<T>& s, std::vector<T>& t, CopyContext& c) {
        t.clear();
        t.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i)
            Codec<T>::Copy(s[i], t[i], c);
    }
};

/// References: `null`, `{"ref": "<id in this file>"}` or `{"template": "<name>"}`. A reference to an
/// object where a component is expected takes that object's component of the type.
template <class T> struct Codec<Ref<T>> {
    static void Load(Ref<T>& out, const nlohmann::json& j, LoadContext& c) {
        out = nullptr;
        if (j.is_null())
            return;
        ReferenceName reference;
        if (j.is_object() && j.size() == 1 && j.contains("ref") && j["ref"].is_string())
            reference = {ReferenceName::Kind::Local, j["ref"].get<std::string>()};
        else if (j.is_object() && j.size() == 1 && j.contains("template") && j["template"].is_string())
            reference = {ReferenceName::Kind::Template, j["template"].get<std::string>()};
        else
            c.Fail("expected null, {\"ref\": id} or {\"template\": name}, found " + JsonKind(j));
        Ref<T>* slot = &out;
        c.DeferReference(std::move(reference), TypeNameOf(typeid(T)), [slot](Object* target) {
            *slot = Resolve(target);
            return static_cast<bool>(*slot);
        });
    }
    static void Copy(const Ref<T>& s, Ref<T>& t, CopyContext& c) {
        t = s.Get() ? Resolve(c.Remap(s.Get())) : nullptr;
    }
    static T* Resolve(Object* target) {
        if (auto* t = dynamic_cast<T*>(target))
            return t;
        if constexpr (!std::is_same_v<T, GameObject>)
            if (auto* object = dynamic_cast<GameObject*>(target))
                return object->GetComponent<T>();
        return nullptr;
    }
};

/// Plain described classes (table rows, nested settings) as JSON objects of their fields.
template <class T>
struct Codec<T, std::enable_if_t<boost::describe::has_describe_members<T>::value && std::is_class_v<T> &&
                                 !std::is_base_of_v<Object, T>>> {
    using Members = boost::describe::describe_members<T, boost::describe::mod_any_access |
                                                             boost::describe::mod_inherited>;

    static void Load(T& out, const nlohmann::json& j, LoadContext& c) {
        if (!j.is_object())
            c.Fail("expected an object, found " + JsonKind(j));
        // Named, not a structured binding: the lambda below captures them, which clang 14 refuses.
        for (const auto& item : j.items()) {
            const std::string& key = item.key();
            const nlohmann::json& value = item.value();
            bool known = false;
            boost::mp11::mp_for_each<Members>([&](auto D) {
                if (!known && key == D.name) {
                    known = true;
                    PathScope scope(c, key);
                    Codec<std::remove_cvref_t<decltype(out.*D.pointer)>>::Load(out.*D.pointer, value, c);
                }
            });
            if (!known) {
                PathScope scope(c, key);
                c.Fail("unknown field '" + key + "'");
            }
        }
        EnforceRules(typeid(T), j, c);
    }
    static void Copy(const T& s, T& t, CopyContext& c) {
        boost::mp11::mp_for_each<Members>([&](auto D) {
            Codec<std::remove_cvref_t<decltype(s.*D.pointer)>>::Copy(s.*D.pointer, t.*D.pointer, c);
        });
    }
};

} // namespace Engine::Reflect
