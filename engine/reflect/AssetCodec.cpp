#include "engine/reflect/AssetCodec.hpp"

#include <fstream>
#include <sstream>

namespace Engine::Reflect::Detail {

nlohmann::json ReadAssetFile(const std::string& name, LoadContext& referrer, std::string& label) {
    // Asset names stay inside the content folder.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos ||
        name.find('\\') != std::string::npos)
        referrer.Fail("'" + name + "' is not an asset name");
    label = name + ".json";
    std::ifstream in(referrer.ContentRoot() / label, std::ios::binary);
    if (!in)
        referrer.Fail("no asset named '" + name + "'");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        throw LoadError(label, "", std::string("not valid JSON: ") + e.what());
    }
}

} // namespace Engine::Reflect::Detail
