#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Tessivar::Profiles {

/// `have` + `add` held within 32 bits: profile numbers only accumulate, and an overflow must neither turn a
/// long career negative nor be undefined.
inline std::int32_t AddClamped(std::int32_t have, std::int32_t add) {
    const std::int64_t sum = static_cast<std::int64_t>(have) + add;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace Tessivar::Profiles
