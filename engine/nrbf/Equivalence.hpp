#pragma once

#include "engine/nrbf/Graph.hpp"

#include <optional>
#include <string>

namespace Engine::Nrbf {

/// The first difference between what two graphs hold from their roots, described for a message, or
/// nothing when they hold the same: the same values, kinds, layouts and placements, and the same sharing
/// (an object reached twice in one is reached twice in the other; in-place instances are values, so their
/// sharing does not count). Arena order does not matter.
std::optional<std::string> Difference(const Graph& a, const Graph& b);

/// Whether `Difference` finds none.
bool Equivalent(const Graph& a, const Graph& b);

} // namespace Engine::Nrbf
