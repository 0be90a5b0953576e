#include "engine/nrbf/Equivalence.hpp"

#include <fmt/format.h>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine::Nrbf {

namespace {

const char* KindOf(const Value& value) {
    return IsNull(value)                                   ? "null"
           : std::holds_alternative<PrimitiveValue>(value) ? "a primitive"
                                                           : "an object";
}

// Walks both graphs side by side from the roots, pairing objects; iterative, so depth cannot overflow.
class Comparison {
public:
    Comparison(const Graph& a_, const Graph& b_) : a(a_), b(b_) {}

    std::optional<std::string> Run() {
        if (auto difference = CompareValues(a.Root(), b.Root(), "root")) {
            return difference;
        }
        while (!pending.empty()) {
            auto [left, right] = pending.back();
            pending.pop_back();
            if (auto difference = CompareObjects(left, right)) {
                return difference;
            }
        }
        return std::nullopt;
    }

private:
    std::optional<std::string> CompareValues(const Value& x, const Value& y, const std::string& where) {
        if (x.index() != y.index()) {
            return fmt::format("{}: {} against {}", where, KindOf(x), KindOf(y));
        }
        if (const auto* px = std::get_if<PrimitiveValue>(&x)) {
            const auto& py = std::get<PrimitiveValue>(y);
            if (!SameBits(*px, py)) {
                return fmt::format("{}: {} against {}", where, DescribePrimitive(*px), DescribePrimitive(py));
            }
            return std::nullopt;
        }
        if (const auto* rx = RefIf(x)) {
            return Pair(*rx, std::get<ObjectRef>(y), where);
        }
        return std::nullopt;
    }

    std::optional<std::string> Pair(ObjectRef x, ObjectRef y, const std::string& where) {
        if (x.index >= a.Size() || y.index >= b.Size()) {
            return fmt::format("{}: reference outside its graph", where);
        }
        // In-place instances are values without identity: compared wherever they occur, never paired.
        bool inPlaceX = IsInPlace(a, x);
        if (inPlaceX != IsInPlace(b, y)) {
            return fmt::format("{}: placed differently", where);
        }
        if (inPlaceX) {
            if (comparedValues.emplace(x.index, y.index).second) {
                pending.emplace_back(x, y);
            }
            return std::nullopt;
        }
        auto left = leftToRight.find(x.index);
        auto right = rightToLeft.find(y.index);
        if (left != leftToRight.end() || right != rightToLeft.end()) {
            if (left == leftToRight.end() || right == rightToLeft.end() || left->second != y.index) {
                return fmt::format("{}: objects are shared differently", where);
            }
            return std::nullopt;
        }
        leftToRight.emplace(x.index, y.index);
        rightToLeft.emplace(y.index, x.index);
        pending.emplace_back(x, y);
        return std::nullopt;
    }

    static bool IsInPlace(const Graph& graph, ObjectRef ref) {
        const auto* value = graph.ClassIf(ref);
        return value && value->GetPlacement() == Placement::InPlace;
    }

    std::optional<std::string> CompareObjects(ObjectRef x, ObjectRef y) {
        const auto& ox = a.At(x);
        const auto& oy = b.At(y);
        auto where = fmt::format("object {}", x.index);
        if (ox.index() != oy.index()) {
            return fmt::format("{}: objects of different kinds", where);
        }
        if (const auto* cx = std::get_if<ClassValue>(&ox)) {
            return CompareClasses(*cx, std::get<ClassValue>(oy), where);
        }
        if (const auto* ax = std::get_if<ArrayValue>(&ox)) {
            return CompareArrays(*ax, std::get<ArrayValue>(oy), where);
        }
        if (std::get<std::string>(ox) != std::get<std::string>(oy)) {
            return fmt::format("{}: strings \"{}\" and \"{}\"", where, std::get<std::string>(ox),
                               std::get<std::string>(oy));
        }
        return std::nullopt;
    }

    std::optional<std::string> CompareClasses(const ClassValue& x, const ClassValue& y,
                                              const std::string& where) {
        if (x.Name() != y.Name() || !(x.Library() == y.Library())) {
            return fmt::format("{}: class {} [{}] against {} [{}]", where, x.Name(), x.Library().Name(),
                               y.Name(), y.Library().Name());
        }
        if (x.GetPlacement() != y.GetPlacement()) {
            return fmt::format("{} ({}): placed differently", where, x.Name());
        }
        if (!(x.Layout().members == y.Layout().members)) {
            return fmt::format("{} ({}): members differ in names or types", where, x.Name());
        }
        for (std::size_t i = 0; i < x.MemberCount(); ++i) {
            auto memberWhere = fmt::format("{} ({}).{}", where, x.Name(), x.Info(i).name);
            if (auto difference = CompareValues(x.ValueAt(i), y.ValueAt(i), memberWhere)) {
                return difference;
            }
        }
        return std::nullopt;
    }

    std::optional<std::string> CompareArrays(const ArrayValue& x, const ArrayValue& y,
                                             const std::string& where) {
        if (!(x.elementType == y.elementType) || x.shape != y.shape || x.lengths != y.lengths ||
            x.lowerBounds != y.lowerBounds) {
            return fmt::format("{}: arrays of different element type or shape", where);
        }
        if (x.items.size() != y.items.size()) {
            return fmt::format("{}: {} items against {}", where, x.items.size(), y.items.size());
        }
        for (std::size_t i = 0; i < x.items.size(); ++i) {
            if (auto difference = CompareValues(x.items[i], y.items[i], fmt::format("{}[{}]", where, i))) {
                return difference;
            }
        }
        return std::nullopt;
    }

    const Graph& a;
    const Graph& b;
    std::unordered_map<std::uint32_t, std::uint32_t> leftToRight;
    std::unordered_map<std::uint32_t, std::uint32_t> rightToLeft;
    std::set<std::pair<std::uint32_t, std::uint32_t>> comparedValues;
    std::vector<std::pair<ObjectRef, ObjectRef>> pending;
};

} // namespace

std::optional<std::string> Difference(const Graph& a, const Graph& b) {
    return Comparison(a, b).Run();
}

bool Equivalent(const Graph& a, const Graph& b) {
    return !Difference(a, b).has_value();
}

} // namespace Engine::Nrbf
