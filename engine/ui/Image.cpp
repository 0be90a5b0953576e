#include "engine/ui/Image.hpp"

#include "engine/core/Math.hpp"

namespace Engine {

float Image::FillAmount() const {
    // Authored data sets the field directly, so the range is enforced on reading too.
    return Clamp01(fillAmount);
}

void Image::SetFillAmount(float value) {
    fillAmount = Clamp01(value);
}

} // namespace Engine
