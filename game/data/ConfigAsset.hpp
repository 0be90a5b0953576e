#pragma once

#include "engine/reflect/Contexts.hpp"
#include "game/data/ConfigData.hpp"

#include <filesystem>
#include <memory>

namespace Tessivar::Configs {

/// Rejects a loaded configuration that the game cannot run on: both level tables need a row, as every
/// level lookup and damage formula reads them. Called by the content loader after loading the asset.
void ValidateAsset(const ConfigData& config, Engine::Reflect::LoadContext& context);

/// The configuration asset that the game's scenes name, "config/game" under `contentRoot`, loaded on its own
/// (for tools that read the tables without a scene); throws `Engine::Reflect::LoadError`.
std::shared_ptr<const ConfigData> LoadConfigAsset(const std::filesystem::path& contentRoot);

} // namespace Tessivar::Configs
