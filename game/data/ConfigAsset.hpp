#pragma once

#include "engine/reflect/Contexts.hpp"
#include "game/data/ConfigData.hpp"

#include <filesystem>
#include <memory>

namespace Tessivar::Configs {

/// The configuration asset that the game's scenes name, and its file under the content root.
inline constexpr const char* ConfigAssetName = "config/game";
inline constexpr const char* ConfigAssetFile = "config/game.json";

/// Rejects a loaded configuration that the game cannot run on: both level tables need a row, as every
/// level lookup and damage formula reads them. Called by the content loader after loading the asset.
void ValidateAsset(const ConfigData& config, Engine::Reflect::LoadContext& context);

/// The configuration asset under `contentRoot`, loaded on its own
/// (for tools that read the tables without a scene); throws `Engine::Reflect::LoadError`.
std::shared_ptr<const ConfigData> LoadConfigAsset(const std::filesystem::path& contentRoot);

} // namespace Tessivar::Configs
