#include "engine/reflect/ContentRules.hpp"

#include "engine/reflect/Contexts.hpp"
#include "engine/reflect/Registry.hpp"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace Engine::Reflect {

using nlohmann::json;

ContentRule Required(std::string field) {
    ContentRule rule;
    rule.field = std::move(field);
    return rule;
}

ContentRule OneOfRequired(std::string field, std::vector<std::string> alternatives) {
    ContentRule rule = Required(std::move(field));
    rule.kind = ContentRule::Kind::OneOf;
    rule.alternatives = std::move(alternatives);
    return rule;
}

ContentRule AtLeast(std::string field, double minimum) {
    ContentRule rule;
    rule.kind = ContentRule::Kind::Range;
    rule.field = std::move(field);
    rule.minimum = minimum;
    return rule;
}

ContentRule Above(std::string field, double minimum) {
    ContentRule rule = AtLeast(std::move(field), minimum);
    rule.minimumExcluded = true;
    return rule;
}

ContentRule Between(std::string field, double minimum, double maximum) {
    ContentRule rule = AtLeast(std::move(field), minimum);
    rule.maximum = maximum;
    return rule;
}

namespace {

std::pair<std::string_view, std::string_view> SplitFirst(std::string_view pattern) {
    const std::size_t slash = pattern.find('/');
    if (slash == std::string_view::npos)
        return {pattern, {}};
    return {pattern.substr(0, slash), pattern.substr(slash + 1)};
}

/// The entry a segment of digits names; none for any other segment.
std::optional<std::size_t> ListIndex(std::string_view segment) {
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(segment.data(), segment.data() + segment.size(), index);
    if (segment.empty() || error != std::errc() || end != segment.data() + segment.size())
        return std::nullopt;
    return index;
}

/// Every value at `pattern` must be there and not null; a list entry of `*` counts as there.
void EnforceRequired(const json& node, std::string_view pattern, LoadContext& context) {
    const auto [segment, rest] = SplitFirst(pattern);
    if (segment == "*") {
        if (!node.is_array())
            return;
        for (std::size_t i = 0; i < node.size(); ++i) {
            PathScope scope(context, std::to_string(i));
            if (rest.empty() && node[i].is_null())
                context.Fail("required, but null");
            if (!rest.empty())
                EnforceRequired(node[i], rest, context);
        }
        return;
    }
    if (!node.is_object())
        return;
    PathScope scope(context, std::string(segment));
    auto it = node.find(segment);
    // A list left out is empty: none of its entries can be missing.
    if ((it == node.end() || it->is_null()) && rest.starts_with('*'))
        return;
    if (it == node.end() || it->is_null())
        context.Fail(it == node.end() ? "required, but missing" : "required, but null");
    if (!rest.empty())
        EnforceRequired(*it, rest, context);
}

/// Whether the value at `pattern` (field names and list entries) is there and not null.
bool Present(const json& node, std::string_view pattern) {
    if (pattern.empty())
        return !node.is_null();
    const auto [segment, rest] = SplitFirst(pattern);
    if (const auto index = ListIndex(segment); index && node.is_array())
        return *index < node.size() && Present(node[*index], rest);
    auto it = node.is_object() ? node.find(segment) : node.end();
    return node.is_object() && it != node.end() && Present(*it, rest);
}

void EnforceOneOf(const json& node, const ContentRule& rule, LoadContext& context) {
    if (Present(node, rule.field) ||
        std::any_of(rule.alternatives.begin(), rule.alternatives.end(),
                    [&](const std::string& other) { return Present(node, other); }))
        return;
    std::vector<std::unique_ptr<PathScope>> place;
    for (std::string_view rest = rule.field; !rest.empty();) {
        const auto [segment, after] = SplitFirst(rest);
        place.push_back(std::make_unique<PathScope>(context, std::string(segment)));
        rest = after;
    }
    std::string others;
    for (const std::string& other : rule.alternatives)
        others += (others.empty() ? "" : " or ") + other;
    context.Fail("required, but missing, and so is " + others + ", which could stand for it");
}

std::string Number(double value) {
    return fmt::format("{}", value);
}

std::string Allowed(const ContentRule& rule) {
    const bool bounded = rule.maximum != std::numeric_limits<double>::infinity();
    if (bounded)
        return fmt::format("from {} to {}", Number(rule.minimum), Number(rule.maximum));
    return (rule.minimumExcluded ? "above " : "at least ") + Number(rule.minimum);
}

void EnforceRange(const json& node, std::string_view pattern, const ContentRule& rule, LoadContext& context) {
    // Named, not a structured binding: the lambda below captures them, which clang 14 refuses.
    const std::pair<std::string_view, std::string_view> split = SplitFirst(pattern);
    const std::string_view segment = split.first;
    const std::string_view rest = split.second;
    auto check = [&](const json& value) {
        if (!rest.empty()) {
            EnforceRange(value, rest, rule, context);
            return;
        }
        if (!value.is_number())
            return; // the field's own reading reports a value of the wrong kind
        const double number = value.get<double>();
        const bool low = rule.minimumExcluded ? number <= rule.minimum : number < rule.minimum;
        if (low || number > rule.maximum)
            context.Fail(fmt::format("{} is out of range: it must be {}", value.dump(), Allowed(rule)));
    };
    if (segment == "*") {
        if (!node.is_array())
            return;
        for (std::size_t i = 0; i < node.size(); ++i) {
            PathScope scope(context, std::to_string(i));
            check(node[i]);
        }
    } else if (node.is_object()) {
        if (auto it = node.find(segment); it != node.end()) {
            PathScope scope(context, std::string(segment));
            check(*it);
        }
    }
}

} // namespace

void ForEachAt(const json& node, std::string_view pattern, const std::string& base,
               const std::function<void(const json&, const std::string&)>& visit) {
    if (pattern.empty()) {
        visit(node, base);
        return;
    }
    const auto [segment, rest] = SplitFirst(pattern);
    if (segment == "*") {
        if (node.is_array())
            for (std::size_t i = 0; i < node.size(); ++i)
                ForEachAt(node[i], rest, fmt::format("{}/{}", base, i), visit);
    } else if (node.is_object()) {
        if (auto it = node.find(segment); it != node.end())
            ForEachAt(*it, rest, fmt::format("{}/{}", base, segment), visit);
    }
}

void EnforceRules(const TypeInfo& type, const json& node, LoadContext& context) {
    for (const TypeInfo* each = &type; each; each = each->Base())
        for (const ContentRule& rule : each->rules) {
            if (rule.kind == ContentRule::Kind::Required)
                EnforceRequired(node, rule.field, context);
            else if (rule.kind == ContentRule::Kind::Range)
                EnforceRange(node, rule.field, rule, context);
            else if (rule.kind == ContentRule::Kind::OneOf)
                EnforceOneOf(node, rule, context);
        }
}

void EnforceRules(std::type_index type, const json& node, LoadContext& context) {
    if (const TypeInfo* info = Registry::Instance().Find(type))
        EnforceRules(*info, node, context);
}

} // namespace Engine::Reflect
