#pragma once

#include "engine/reflect/Codec.hpp"

#include <filesystem>
#include <memory>

namespace Engine::Reflect {

namespace Detail {
/// Reads `<content root>/<name>.json` for an asset reference; throws LoadError naming the referring file.
nlohmann::json ReadAssetFile(const std::string& name, LoadContext& referrer, std::string& label);

/// The load state of one asset file: its own name for messages; it holds no object references.
class AssetContext final : public LoadContext {
public:
    AssetContext(std::string label, std::filesystem::path contentRoot)
        : LoadContext(std::move(label), std::move(contentRoot)) {}
    void DeferReference(ReferenceName, std::string, std::function<bool(Object*)>) override {
        Fail("an asset file cannot refer to scene objects or templates");
    }
};
} // namespace Detail

/// A read-only asset shared by the objects that name it: `{"asset": "config/game"}` loads
/// `config/game.json` under the content root as a T. After loading, `ValidateAsset(const T&, LoadContext&)`
/// runs when such a function exists for T (found by argument-dependent lookup), to reject incomplete data.
template <class T> struct Codec<std::shared_ptr<const T>> {
    static void Load(std::shared_ptr<const T>& out, const nlohmann::json& j, LoadContext& c) {
        out.reset();
        if (j.is_null())
            return;
        if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
            c.Fail("expected null or {\"asset\": name}, found " + JsonKind(j));
        std::string label;
        nlohmann::json document = Detail::ReadAssetFile(j["asset"].get<std::string>(), c, label);
        Detail::AssetContext asset(label, c.ContentRoot());
        auto value = std::make_shared<T>();
        Codec<T>::Load(*value, document, asset);
        if constexpr (requires { ValidateAsset(*value, asset); })
            ValidateAsset(*value, asset);
        out = std::move(value);
    }
    static void Copy(const std::shared_ptr<const T>& s, std::shared_ptr<const T>& t, CopyContext&) { t = s; }
};

} // namespace Engine::Reflect
