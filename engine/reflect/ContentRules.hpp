#pragma once

#include <functional>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine::Reflect {

class LoadContext;
struct TypeInfo;

/// One thing an authored piece of content needs of its own fields. A class declares its rules once, next
/// to itself, in `static std::vector<ContentRule> ContentRules()`; `RegisterClass` picks them up. The
/// content loader refuses a piece that breaks a `Required` or range rule; `elements content check` also
/// checks what the objects named by `Carries` rules carry.
///
/// `field` is a place inside the piece's JSON: field names joined with '/', `*` standing for every entry
/// of a list ("weapons/*/weapons/*/weapon").
struct ContentRule {
    enum class Kind {
        Required, ///< present and not null (a reference that must name something); through `*`, every
                  ///< entry of the list (a list left out is empty)
        Range,    ///< a number within [minimum, maximum], or above minimum when `minimumExcluded`
        Carries,  ///< the template or object named there carries `components`
        OneOf,    ///< at least one of `field` and `alternatives` is present and not null; in them, a
                  ///< number names a list's entry (no `*`)
    };
    Kind kind = Kind::Required;
    std::string field;
    double minimum = -std::numeric_limits<double>::infinity();
    double maximum = std::numeric_limits<double>::infinity();
    bool minimumExcluded = false;
    /// Carries: what the named object must carry, and what it is to the piece (for the message).
    std::vector<std::type_index> components;
    std::string what;
    /// Carries: the rule holds only when the piece's own object also carries this type.
    std::type_index onlyBeside = typeid(void);
    /// OneOf: the other places that can stand for `field`.
    std::vector<std::string> alternatives;

    /// This rule, holding only on objects that also carry `T`.
    template <class T> ContentRule Beside() const {
        ContentRule rule = *this;
        rule.onlyBeside = typeid(T);
        return rule;
    }
};

ContentRule Required(std::string field);
/// At least one of `field` and `alternatives` is there; the message points at `field`.
ContentRule OneOfRequired(std::string field, std::vector<std::string> alternatives);
/// A number of at least `minimum`.
ContentRule AtLeast(std::string field, double minimum);
/// A number greater than `minimum`.
ContentRule Above(std::string field, double minimum);
/// A number from `minimum` to `maximum`.
ContentRule Between(std::string field, double minimum, double maximum);
/// The object named at `field` carries every one of `Components` (or a type derived from it).
template <class... Components> ContentRule Carries(std::string field, std::string what) {
    ContentRule rule;
    rule.kind = ContentRule::Kind::Carries;
    rule.field = std::move(field);
    rule.components = {std::type_index(typeid(Components))...};
    rule.what = std::move(what);
    return rule;
}

/// Calls `visit(value, path)` for every value at `pattern` inside `node` (see `ContentRule::field`);
/// `path` is `base` followed by the segments. Places that are not there are skipped.
void ForEachAt(const nlohmann::json& node, std::string_view pattern, const std::string& base,
               const std::function<void(const nlohmann::json&, const std::string&)>& visit);

/// Enforces the `Required` and range rules of `type` and its bases on the authored JSON `node` of one
/// piece, which `context` is loading: the first broken rule throws `LoadError` at its place.
void EnforceRules(const TypeInfo& type, const nlohmann::json& node, LoadContext& context);
/// The same for the registered type `type`; nothing for a type that is not registered.
void EnforceRules(std::type_index type, const nlohmann::json& node, LoadContext& context);

} // namespace Engine::Reflect
