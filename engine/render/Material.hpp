#pragma once

#include "engine/core/Math.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Material;

/// How renderers and authored fields hold a material: shared, like an asset. A field of this type that
/// content sets needs "engine/render/MaterialCodec.hpp".
using MaterialRef = std::shared_ptr<Material>;

/// A render material: a name and named colour properties ("_BaseColor", ...). Nothing is drawn; the
/// properties are what the game sets and tests read. Copying makes an independent material.
class Material {
public:
    /// The main colour property of the lit shaders the game's models use.
    static constexpr std::string_view BaseColor = "_BaseColor";

    explicit Material(std::string materialName = {}) : name(std::move(materialName)) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    /// A new material with this one's name and properties; changing either leaves the other as it was.
    MaterialRef Copy() const { return std::make_shared<Material>(*this); }

    /// Sets (or adds) a colour property.
    void SetColor(std::string_view property, Color value);
    /// The colour property, or transparent black (0, 0, 0, 0) when the material has none of that name.
    Color GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;
    /// Every colour property by name.
    const std::map<std::string, Color, std::less<>>& Colors() const { return colors; }

    /// The name shown in logs and used by the material library.
    std::string name;

private:
    std::map<std::string, Color, std::less<>> colors;
};

} // namespace Engine
