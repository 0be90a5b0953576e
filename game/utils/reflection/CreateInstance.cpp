#include "game/utils/reflection/CreateInstance.hpp"

#include "game/utils/reflection/ReflectionErrors.hpp"
#include "game/utils/reflection/TypeNames.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>

namespace Tessivar::Utils {

namespace {

bool Accepts(const Engine::Reflect::ConstructorInfo& constructor, const std::vector<std::any>& arguments) {
    return std::equal(constructor.parameters.begin(), constructor.parameters.end(), arguments.begin(),
                      arguments.end(), [](std::type_index parameter, const std::any& argument) {
                          return parameter == std::type_index(argument.type());
                      });
}

} // namespace

DynamicObject CreateInstance(const Engine::Reflect::TypeInfo& type, const std::vector<std::any>& arguments) {
    for (const auto& constructor : type.constructors)
        if (Accepts(constructor, arguments))
            return {constructor.create(arguments), &type};
    std::vector<std::string> given;
    for (const auto& argument : arguments)
        given.push_back(TypeName(argument.type()));
    throw MissingConstructorError(
        fmt::format("No constructor of {} takes ({})", type.name, fmt::join(given, ", ")));
}

} // namespace Tessivar::Utils
