#pragma once

#include "engine/core/Random.hpp"

#include <utility>
#include <vector>

namespace TopDown {

/// Puts the list in a uniformly random order (Fisher-Yates), drawing from `random`.
template <class T> void Shuffle(std::vector<T>& list, Engine::Random& random = Engine::Random::Shared()) {
    for (std::size_t i = list.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(random.Range(0, static_cast<int>(i)));
        std::swap(list[i - 1], list[j]);
    }
}

} // namespace TopDown
