#include "game/utils/reflection/ObjectRef.hpp"

#include "game/utils/reflection/TypeNames.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace Tessivar::Utils {

namespace Detail {

const Engine::Reflect::TypeInfo& ClassTypeOf(std::type_index type) {
    const auto* info = Engine::Reflect::Registry::Instance().Find(type);
    if (!info || info->isEnum)
        throw UnregisteredTypeError(
            fmt::format("The class {} is not registered; register it with RegisterClass", TypeName(type)));
    return *info;
}

void ThrowSeenThroughBase(std::type_index seenAs, std::type_index runTime) {
    throw std::invalid_argument(
        fmt::format("An object of type {} was given as its base {}; give it as itself", TypeName(runTime),
                    TypeName(seenAs)));
}

} // namespace Detail

ObjectRef::ObjectRef(void* address_, const Engine::Reflect::TypeInfo& type_)
    : address(address_), type(&type_) {
}

ObjectRef::ObjectRef(void* address_, const Engine::Reflect::TypeInfo& type_, Locator locate_)
    : address(address_), type(&type_), locate(locate_) {
}

ObjectRef::ObjectRef(Engine::Component& component_, const Engine::Reflect::TypeInfo& type_)
    : address(type_.fromComponent ? type_.fromComponent(&component_) : &component_), type(&type_),
      component(&component_) {
}

void* ObjectRef::PartOf(const Engine::Reflect::TypeInfo& declaring) const {
    void* part = address;
    if (component && declaring.fromComponent)
        part = declaring.fromComponent(component);
    else if (locate)
        part = locate(address, declaring.cppType);
    if (!part)
        throw std::logic_error(fmt::format("{} is not a part of an object of type {}", declaring.name,
                                           type ? type->name : "nothing"));
    return part;
}

} // namespace Tessivar::Utils
