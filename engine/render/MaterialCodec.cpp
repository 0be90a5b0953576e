#include "engine/render/MaterialCodec.hpp"

#include "engine/core/World.hpp"
#include "engine/render/MaterialLibrary.hpp"

namespace Engine {

MaterialRef ReadMaterial(const nlohmann::json& value, Reflect::LoadContext& context) {
    if (!value.is_object())
        context.Fail("expected a material object, found " + Reflect::JsonKind(value));
    auto material = std::make_shared<Material>();
    for (const auto& [key, entry] : value.items()) {
        Reflect::PathScope scope(context, key);
        if (key == "name") {
            Reflect::Codec<std::string>::Load(material->name, entry, context);
        } else if (key == "colors") {
            if (!entry.is_object())
                context.Fail("expected an object of colours by property name, found " +
                             Reflect::JsonKind(entry));
            for (const auto& [property, color] : entry.items()) {
                Reflect::PathScope inner(context, property);
                Color parsed;
                Reflect::Codec<Color>::Load(parsed, color, context);
                material->SetColor(property, parsed);
            }
        } else {
            context.Fail("unknown key '" + key + "' of a material");
        }
    }
    return material;
}

} // namespace Engine

namespace Engine::Reflect {

void Codec<MaterialRef>::Load(MaterialRef& out, const nlohmann::json& j, LoadContext& c) {
    out = nullptr;
    if (j.is_null())
        return;
    if (j.is_object()) {
        out = ReadMaterial(j, c);
        return;
    }
    if (!j.is_string())
        c.Fail("expected null, a material name or a material object, found " + JsonKind(j));
    // The codec is not handed the world that loads; content loads into the current one.
    World* world = World::TryCurrent();
    if (!world)
        c.Fail("no engine world to look the material up in");
    const std::string name = j.get<std::string>();
    out = world->Service<MaterialLibrary>().Find(name);
    if (!out)
        c.Fail("no material named '" + name + "' in " + std::string(MaterialLibrary::FileName));
}

} // namespace Engine::Reflect
