#pragma once

#include "engine/physics/LayerMask.hpp"
#include "engine/reflect/Codec.hpp"

namespace Engine::Reflect {

/// Layer masks are authored as a list of layer numbers (`[0, 8]`) or as the bit pattern itself (`257`).
template <> struct Codec<LayerMask> {
    static void Load(LayerMask& out, const nlohmann::json& j, LoadContext& c);
    static void Copy(const LayerMask& s, LayerMask& t, CopyContext&) { t = s; }
};

} // namespace Engine::Reflect
