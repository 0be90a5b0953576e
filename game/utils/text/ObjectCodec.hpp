#pragma once

#include "engine/reflect/Registry.hpp"
#include "game/utils/text/ValueCodec.hpp"

#include <any>
#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Tessivar::Utils::Text {

/// One member the text forms carry: a public field, or a public property with a getter and a setter.
struct TextMember {
    std::string name;
    std::type_index type = typeid(void);
    /// The class in the chain that declares it; its accessors take a pointer to that class.
    const Engine::Reflect::TypeInfo* declaringType = nullptr;
    std::function<std::any(const void* object)> get;
    std::function<void(void* object, const std::any& value)> set;
};

/// The members of `type` the text forms carry, base classes first, each class's fields before its
/// properties. Throws TextSerializationError for a name that cannot name an XML element or is used twice.
std::vector<TextMember> TextMembers(const Engine::Reflect::TypeInfo& type);
/// The registry's entry of `type`; fails through `walk` when the type is not registered.
const Engine::Reflect::TypeInfo& RequireRegistered(std::type_index type, const TextWalk& walk);

/// Classes registered with the engine's reflection: one element (or JSON member) per text member. Reading
/// fills a value in place: a member the text lacks keeps its value, a member the class lacks is ignored.
class ObjectCodecBase : public ValueCodec {
public:
    std::string ElementName() const override;
    void WriteXml(const void* value, pugi::xml_node element, TextWalk& walk) const override;
    void ReadXml(const pugi::xml_node& element, void* value, TextWalk& walk) const override;
    Json WriteJson(const void* value, TextWalk& walk) const override;
    void ReadJson(const Json& json, void* value, TextWalk& walk) const override;

private:
    void* At(void* object, const TextMember& member, const TextWalk& walk) const;
};

/// The class codec of R, which knows how to see an R as each of its described bases.
template <class R> class ObjectCodec final : public TypedCodec<R, ObjectCodecBase> {
public:
    ObjectCodec() { CollectBases<R>(); }

    void* Upcast(void* value, std::type_index base) const override {
        if (base == typeid(R))
            return value;
        for (const auto& [type, cast] : bases)
            if (type == base)
                return cast(value);
        return nullptr;
    }

private:
    template <class Current> void CollectBases() {
        namespace bd = boost::describe;
        boost::mp11::mp_for_each<bd::describe_bases<Current, bd::mod_any_access>>([&](auto D) {
            using Base = typename decltype(D)::type;
            bases.emplace_back(typeid(Base), [](void* value) -> void* {
                return static_cast<Base*>(static_cast<R*>(value));
            });
            CollectBases<Base>();
        });
    }

    std::vector<std::pair<std::type_index, void* (*)(void*)>> bases;
};

} // namespace Tessivar::Utils::Text
