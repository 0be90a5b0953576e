#pragma once

#include "engine/reflect/Contexts.hpp"
#include "game/data/ConfigData.hpp"

namespace Tessivar::Configs {

/// Rejects a loaded configuration that the game cannot run on: both level tables need a row, as every
/// level lookup and damage formula reads them. Called by the content loader after loading the asset.
void ValidateAsset(const ConfigData& config, Engine::Reflect::LoadContext& context);

} // namespace Tessivar::Configs
