#include "game/utils/text/TextResources.hpp"

#include "engine/system/Folders.hpp"
#include "engine/system/Resources.hpp"
#include "game/utils/text/XmlDocuments.hpp"

#include <filesystem>
#include <stdexcept>

namespace Tessivar::Utils {

namespace {

bool ClimbsOut(const std::string& path) {
    for (const auto& part : std::filesystem::path(path))
        if (part == "..")
            return true;
    return false;
}

std::string StreamingAssetPath(const std::string& path) {
    const std::string joined = Engine::Folders::StreamingAssetsPath().string() + "/" + path;
    if (ClimbsOut(path))
        throw std::runtime_error("File " + joined + " not exist");
    return joined;
}

} // namespace

void LoadResource(const std::string& path, const TextCallback& onComplete) {
    const auto text = Engine::Resources::LoadText(path);
    if (!text)
        throw std::runtime_error("File " + path + " not found");
    onComplete(*text);
}

void LoadResource(const std::string& path, const XmlCallback& onComplete) {
    LoadResource(path, TextCallback([&](const std::string& text) {
                     pugi::xml_document document = ParseXml(text);
                     onComplete(document);
                 }));
}

void ResaveResource(const std::string& path) {
    LoadResource(
        path, TextCallback([&](const std::string& text) { SaveFile(MakePersistentFilePath(path), text); }));
}

void LoadStreamingAsset(const std::string& path, const TextCallback& onComplete) {
    LoadFile(StreamingAssetPath(path), TextCallback([&](const std::string& text) { onComplete(text); }));
}

void LoadStreamingAsset(const std::string& path, const XmlCallback& onComplete) {
    LoadStreamingAsset(path, TextCallback([&](const std::string& text) {
                           pugi::xml_document document = ParseXml(text);
                           onComplete(document);
                       }));
}

} // namespace Tessivar::Utils
