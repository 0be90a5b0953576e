#include "engine/ui/Image.hpp"

#include "engine/ui/UnitInterval.hpp"

namespace Engine {

float Image::FillAmount() const {
    // Authored data sets the field directly, so the range is enforced on reading too.
    return ToUnitInterval(fillAmount);
}

void Image::SetFillAmount(float value) {
    fillAmount = ToUnitInterval(value);
}

} // namespace Engine
