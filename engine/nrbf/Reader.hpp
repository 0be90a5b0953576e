#pragma once

#include "engine/nrbf/Graph.hpp"
#include "engine/nrbf/RecordType.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Engine::Nrbf {

/// Bounds for reading untrusted streams.
struct ReadOptions {
    /// Deepest nesting of records inside records (a top-level record is at depth 1).
    unsigned maxDepth = DefaultMaxDepth;
    /// Array items that null-run records may fill over the whole stream: these are the only items that
    /// cost almost no input bytes, so they are the only ones needing a bound of their own.
    std::size_t maxNullRunItems = std::size_t{1} << 20;
};

/// Reads one complete stream (header to MessageEnd, nothing after it) into a graph whose root is the
/// header's root object. Accepts every record kind of an object graph in any order, forward references,
/// shared objects and cycles. A class record nested in another's values is read as an in-place instance
/// unless something refers to it. FormatError, naming the byte offset, for anything malformed: truncation,
/// unknown or misplaced records, unknown or duplicate ids, lengths beyond the remaining bytes, too deep a
/// nesting, trailing bytes. Never allocates more than the input's size justifies (see ReadOptions).
Graph Read(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});

} // namespace Engine::Nrbf
