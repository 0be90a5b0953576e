#pragma once

#include "engine/nrbf/ByteReader.hpp"
#include "engine/nrbf/ByteWriter.hpp"
#include "engine/nrbf/PrimitiveValue.hpp"

namespace Engine::Nrbf {

/// Reads a primitive of the given kind in its untyped wire form (no record type in front).
PrimitiveValue ReadPrimitive(ByteReader& reader, PrimitiveType type);

/// Writes a primitive in its untyped wire form; ModelError for a Char that is no scalar value or a
/// Decimal text that is not UTF-8.
void WritePrimitive(ByteWriter& writer, const PrimitiveValue& value);

} // namespace Engine::Nrbf
