#pragma once

namespace Tessivar {

/// Registers the configuration and profile types under their qualified names.
void RegisterDataTypes();

} // namespace Tessivar
