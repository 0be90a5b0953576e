#pragma once

#include "engine/reflect/Codec.hpp"
#include "engine/render/Material.hpp"

namespace Engine {

/// Reads one material written as {"name": text, "colors": {"<property>": [r, g, b] or [r, g, b, a]}};
/// both keys are optional, any other key is a load error.
MaterialRef ReadMaterial(const nlohmann::json& value, Reflect::LoadContext& context);

} // namespace Engine

namespace Engine::Reflect {

/// Authored materials: `null` (none), a material written out in place (see `ReadMaterial`; it belongs to
/// that one field), or the name of a material of the current world's `MaterialLibrary` (shared by every
/// field that names it). Copying an owner shares the material, as copies of a template share its assets.
template <> struct Codec<MaterialRef> {
    static void Load(MaterialRef& out, const nlohmann::json& j, LoadContext& c);
    static void Copy(const MaterialRef& s, MaterialRef& t, CopyContext&) { t = s; }
};

} // namespace Engine::Reflect
