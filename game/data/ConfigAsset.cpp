#include "game/data/ConfigAsset.hpp"

#include "engine/reflect/AssetCodec.hpp"

namespace Tessivar::Configs {

void ValidateAsset(const ConfigData& config, Engine::Reflect::LoadContext& context) {
    auto requireRows = [&](bool empty, const char* table, const char* field) {
        if (!empty)
            return;
        Engine::Reflect::PathScope outer(context, table);
        Engine::Reflect::PathScope inner(context, field);
        context.Fail("the table needs at least one row");
    };
    requireRows(config.Levels().Levels().empty(), "levels", "levels");
    requireRows(config.AccountLevels().Levels().empty(), "accountLevels", "levels");
}

std::shared_ptr<const ConfigData> LoadConfigAsset(const std::filesystem::path& contentRoot) {
    Engine::Reflect::Detail::AssetContext referrer("content", contentRoot);
    std::shared_ptr<const ConfigData> config;
    Engine::Reflect::Codec<std::shared_ptr<const ConfigData>>::Load(config, {{"asset", ConfigAssetName}},
                                                                    referrer);
    return config;
}

} // namespace Tessivar::Configs
