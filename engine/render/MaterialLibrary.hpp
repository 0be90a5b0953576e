#pragma once

#include "engine/core/World.hpp"
#include "engine/render/Material.hpp"

#include <string_view>
#include <vector>

namespace Engine {

/// The world's named materials, shared by every authored field that names them. Filled from the content
/// file `materials.json` ({"materials": [material, ...]}, each written as `ReadMaterial` reads it, with a
/// name) the first time it is used, and from code.
class MaterialLibrary final : public WorldService {
public:
    /// The library file, under the content root.
    static constexpr std::string_view FileName = "materials.json";

    explicit MaterialLibrary(World& owner) : world(owner) {}

    /// The material of that name, or null. Reads the library file on first use; throws
    /// `Reflect::LoadError` (naming the file and the path inside it) when that file is broken.
    MaterialRef Find(std::string_view name);
    /// Adds a material made in code, replacing one of the same name (also one from the file).
    void Add(MaterialRef material);
    /// The materials in the order they were added.
    const std::vector<MaterialRef>& All();

private:
    void ReadFileOnce();

    World& world;
    std::vector<MaterialRef> materials;
    bool fileRead = false;
};

} // namespace Engine
