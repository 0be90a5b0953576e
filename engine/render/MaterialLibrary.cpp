#include "engine/render/MaterialLibrary.hpp"

#include "engine/content/ContentFile.hpp"
#include "engine/content/PlainDataFile.hpp"
#include "engine/render/MaterialCodec.hpp"

#include <algorithm>
#include <filesystem>
#include <set>

namespace Engine {

MaterialRef MaterialLibrary::Find(std::string_view name) {
    ReadFileOnce();
    auto it = std::find_if(materials.begin(), materials.end(),
                           [&](const MaterialRef& m) { return m->name == name; });
    return it == materials.end() ? nullptr : *it;
}

void MaterialLibrary::Add(MaterialRef material) {
    if (!material)
        return;
    ReadFileOnce();
    std::erase_if(materials, [&](const MaterialRef& m) { return m->name == material->name; });
    materials.push_back(std::move(material));
}

const std::vector<MaterialRef>& MaterialLibrary::All() {
    ReadFileOnce();
    return materials;
}

void MaterialLibrary::ReadFileOnce() {
    if (fileRead)
        return;
    if (world.ContentRoot().empty()) {
        fileRead = true;
        return;
    }
    const std::filesystem::path path = world.ContentRoot() / FileName;
    if (!std::filesystem::exists(path)) {
        fileRead = true;
        return;
    }
    const std::string label(FileName);
    const nlohmann::json document = ContentFile::Parse(path, label);
    PlainDataFile context(label, world.ContentRoot());
    if (!document.is_object())
        context.Fail("expected {\"materials\": [...]}, found " + Reflect::JsonKind(document));
    for (const auto& [key, value] : document.items())
        if (key != "materials") {
            Reflect::PathScope scope(context, key);
            context.Fail("unknown key '" + key + "'");
        }
    auto list = document.find("materials");
    Reflect::PathScope scope(context, "materials");
    if (list == document.end() || !list->is_array())
        context.Fail("expected a list of materials");
    // Read everything before taking any, so that a broken file leaves the library as it was and the
    // next use reports the same error.
    std::vector<MaterialRef> read;
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
        Reflect::PathScope item(context, std::to_string(i));
        MaterialRef material = ReadMaterial((*list)[i], context);
        if (material->name.empty())
            context.Fail("a material of the library needs a \"name\"");
        if (!names.insert(material->name).second)
            context.Fail("the material name '" + material->name + "' is used twice");
        read.push_back(std::move(material));
    }
    fileRead = true;
    // Nothing was added before: `Add` reads the file first.
    materials = std::move(read);
}

} // namespace Engine
