#pragma once

namespace Engine {

/// `value` held in [0, 1]; not-a-number reads as 0, so a 0 / 0 fraction shows as empty.
float ToUnitInterval(float value);

} // namespace Engine
