#pragma once

#include "engine/core/Random.hpp"
#include "game/utils/collections/CollectionArguments.hpp"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <ranges>
#include <type_traits>
#include <vector>

namespace Tessivar::Utils {

namespace Detail {
template <class F, class C>
using WeightOf = std::remove_cvref_t<std::invoke_result_t<F&, std::ranges::range_reference_t<const C>>>;

/// The first element whose running weight (the weights summed in collection order) reaches `r`; T's
/// default value when none does.
template <class C, class W>
std::ranges::range_value_t<C> FirstReaching(const C& collection, const std::vector<W>& weights, W r) {
    W running = 0;
    auto weight = weights.begin();
    for (auto&& item : collection) {
        running += *weight++;
        if (running >= r)
            return item;
    }
    return {};
}
} // namespace Detail

/// Picks one element with a chance given by its integer weight: r is drawn from 0 to the total, both ends
/// included, and the first element whose running weight reaches r wins, so the first element has one
/// extra chance (and wins whenever all weights are 0). T's default value for an empty collection.
/// Throws `ArithmeticOverflowError` when the weights do not sum within 32 bits, `ArgumentOutOfRangeError`
/// for a negative weight and `ArgumentMissingError` for a missing selector.
template <std::ranges::forward_range C, class F, RandomSource R = Engine::Random>
requires std::same_as<Detail::WeightOf<F, C>, std::int32_t> std::ranges::range_value_t<C>
RandomElementByWeight(const C& collection, F weightSelector, R& random = Engine::Random::Shared()) {
    RequireCallback(weightSelector, "weightSelector");
    // The selector runs once per element, so a selector that is not pure cannot make the walk disagree
    // with the total.
    std::vector<std::int32_t> weights;
    std::int32_t total = 0;
    for (auto&& item : collection) {
        std::int32_t weight = std::invoke(weightSelector, item);
        // A negative weight has no meaning as a chance and would let the walk miss or overflow.
        if (weight < 0)
            throw ArgumentOutOfRangeError("weightSelector", "a weight is negative");
        if (__builtin_add_overflow(total, weight, &total))
            throw ArithmeticOverflowError("The sum of the weights overflows a 32-bit integer");
        weights.push_back(weight);
    }
    // Drawing from [-1, total) and shifting keeps total + 1 from overflowing at the 32-bit maximum.
    const std::int32_t r = static_cast<std::int32_t>(random.Range(-1, total)) + 1;
    return Detail::FirstReaching(collection, weights, r);
}

/// Picks one element with a chance given by its float weight: r is drawn from [0, total] and the first
/// element whose running weight reaches r wins (the first one when the total is 0). T's default value for
/// an empty collection. Throws `ArgumentOutOfRangeError` for a negative or non-finite weight,
/// `ArithmeticOverflowError` when the total is not finite and `ArgumentMissingError` for a missing selector.
template <std::ranges::forward_range C, class F, RandomSource R = Engine::Random>
requires std::same_as < Detail::WeightOf<F, C>,
float > std::ranges::range_value_t<C> RandomElementByWeight(const C& collection, F weightSelector,
                                                            R& random = Engine::Random::Shared()) {
    RequireCallback(weightSelector, "weightSelector");
    std::vector<float> weights;
    float total = 0.0f;
    for (auto&& item : collection) {
        float weight = std::invoke(weightSelector, item);
        // NaN or infinity would make r or the running sums unordered and the pick meaningless.
        if (!std::isfinite(weight) || weight < 0.0f)
            throw ArgumentOutOfRangeError("weightSelector", "a weight is negative or not finite");
        total += weight;
        if (!std::isfinite(total))
            throw ArithmeticOverflowError("The sum of the weights overflows a 32-bit float");
        weights.push_back(weight);
    }
    const float r = static_cast<float>(random.Range(0.0f, total));
    // Summed in the same order as the total, so the last running sum equals it and r <= total always hits.
    return Detail::FirstReaching(collection, weights, r);
}

} // namespace Tessivar::Utils
