#include "engine/render/Material.hpp"

namespace Engine {

void Material::SetColor(std::string_view property, Color value) {
    auto it = colors.find(property);
    if (it == colors.end())
        colors.emplace(std::string(property), value);
    else
        it->second = value;
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors.find(property);
    return it == colors.end() ? Color{0, 0, 0, 0} : it->second;
}

bool Material::HasColor(std::string_view property) const {
    return colors.find(property) != colors.end();
}

} // namespace Engine
