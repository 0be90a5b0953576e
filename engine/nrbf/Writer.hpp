#pragma once

#include "engine/nrbf/Graph.hpp"

#include <cstdint>
#include <vector>

namespace Engine::Nrbf {

/// Writes the graph as one stream with full type information, as the class library's binary serialiser
/// does: header (root id 1), each library before its first use, each class's full record the first time
/// its layout is written and ClassWithId after, referenced objects as MemberReference with their records
/// following in breadth-first order, in-place instances inline with negative ids, each string inline the
/// first time and referenced after, runs of null array items compressed, and MessageEnd. All ids come
/// from one counter. The root must be a string, an array or a referenced class instance.
/// ModelError when the graph cannot be written (a primitive of the wrong kind, a cycle or too deep a
/// nesting of in-place instances, inconsistent array lengths, text that is not UTF-8, ...).
std::vector<std::uint8_t> Write(const Graph& graph);

} // namespace Engine::Nrbf
