#pragma once

// Reads classes through their Boost.Describe lists, the same way the content loader and the save file see
// them: by name, with access and type.

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Tessivar::Configs::Testing {

enum class MemberAccess { Public, Private };

/// One described data member as the loader sees it.
struct DescribedField {
    std::string name;
    std::type_index type;
    MemberAccess access;

    bool operator==(const DescribedField&) const = default;
};

/// The described data members of `T`, in the order the description lists them.
template <class T> std::vector<DescribedField> DescribedFields() {
    namespace bd = boost::describe;
    std::vector<DescribedField> fields;
    boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_any_access>>([&](auto D) {
        using Field = std::remove_cvref_t<decltype(std::declval<T&>().*D.pointer)>;
        fields.push_back({D.name, typeid(Field),
                          (D.modifiers & bd::mod_public) ? MemberAccess::Public : MemberAccess::Private});
    });
    return fields;
}

/// The value of the described data member `name` of type `F`; throws when there is no such member.
template <class F, class T> F ReadField(const T& object, std::string_view name) {
    namespace bd = boost::describe;
    std::optional<F> value;
    boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_any_access>>([&](auto D) {
        using Field = std::remove_cvref_t<decltype(object.*D.pointer)>;
        if constexpr (std::is_same_v<Field, F>)
            if (name == D.name)
                value = object.*D.pointer;
    });
    if (!value)
        throw std::logic_error("no described field " + std::string(name) + " of that type");
    return *value;
}

/// Calls the described private member function `name` that returns `R` and takes no arguments.
template <class R, class T> R CallDescribed(const T& object, std::string_view name) {
    namespace bd = boost::describe;
    std::optional<R> value;
    boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_any_access | bd::mod_function>>([&](auto D) {
        if constexpr (std::is_invocable_r_v<R, decltype(D.pointer), const T&>)
            if (name == D.name)
                value = (object.*D.pointer)();
    });
    if (!value)
        throw std::logic_error("no described member function " + std::string(name));
    return *value;
}

} // namespace Tessivar::Configs::Testing
