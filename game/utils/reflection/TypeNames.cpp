#include "game/utils/reflection/TypeNames.hpp"

#include "engine/reflect/Registry.hpp"
#include "engine/system/DateTime.hpp"

#include <any>
#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <unordered_map>

namespace Tessivar::Utils {

std::string TypeName(std::type_index type) {
    static const std::unordered_map<std::type_index, std::string> known{
        {typeid(void), "nothing"},
        {typeid(bool), "bool"},
        {typeid(char), "char"},
        {typeid(std::int8_t), "int8"},
        {typeid(std::int16_t), "int16"},
        {typeid(std::int32_t), "int32"},
        {typeid(std::int64_t), "int64"},
        {typeid(long long), "int64"},
        {typeid(std::uint8_t), "uint8"},
        {typeid(std::uint16_t), "uint16"},
        {typeid(std::uint32_t), "uint32"},
        {typeid(std::uint64_t), "uint64"},
        {typeid(unsigned long long), "uint64"},
        {typeid(float), "float32"},
        {typeid(double), "float64"},
        {typeid(std::string), "string"},
        {typeid(const char*), "string"},
        {typeid(std::any), "any"},
        {typeid(Engine::DateTime), "date-time"},
    };
    if (const auto* info = Engine::Reflect::Registry::Instance().Find(type))
        return info->name;
    if (auto found = known.find(type); found != known.end())
        return found->second;
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace Tessivar::Utils
