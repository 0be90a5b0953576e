#pragma once

#include "engine/nrbf/Graph.hpp"

namespace NrbfTests {

/// A graph using every part of the model: all primitive kinds as members and boxed, shared strings, a
/// cycle, in-place instances nested in in-place instances and as array items, two libraries, a system
/// class, and arrays of every element kind and shape with null runs of all three lengths.
Engine::Nrbf::Graph RichGraph();

} // namespace NrbfTests
