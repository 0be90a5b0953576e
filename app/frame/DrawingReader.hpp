#pragma once

#include "engine/core/Math.hpp"

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace Engine {
class PlainDataFile;
}

/// The parts of drawings that content files share; errors go through `context`, which names the file
/// and the path inside it.
namespace Frame::DrawingReader {

/// [r, g, b] from 0 to 1, or [r, g, b, a] where `alpha` allows it.
Engine::Color Color(const nlohmann::json& node, Engine::PlainDataFile& context, bool alpha = false);

/// The number at `key`, or `fallback` when there is none.
float NumberOr(const nlohmann::json& node, const char* key, float fallback, Engine::PlainDataFile& context);

/// A shape's outline: {"polygon": [[x, y], ...]} or {"circle": [x, y, radius], "from"?: degrees,
/// "to"?: degrees} (a sector from "from" to "to", counter-clockwise from the right).
std::vector<Engine::Vector2> Outline(const nlohmann::json& shape, Engine::PlainDataFile& context);

} // namespace Frame::DrawingReader
