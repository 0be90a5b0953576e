#pragma once

#include "engine/ui/Graphic.hpp"

#include <boost/describe.hpp>
#include <string>

namespace Engine {

/// How an image shows only part of itself by its fill amount.
enum class ImageFill {
    None,       ///< the whole image, whatever the fill amount
    Horizontal, ///< a bar from the left edge
    Vertical,   ///< a bar from the bottom edge
    Radial,     ///< a sector clockwise from the top
};
BOOST_DESCRIBE_ENUM(ImageFill, None, Horizontal, Vertical, Radial)

/// A sprite drawn in its rectangle, tinted by the colour, optionally filled only in part.
class Image : public Graphic {
public:
    /// The sprite by its resource name; empty draws a plain rectangle of the colour.
    const std::string& Sprite() const { return sprite; }
    void SetSprite(std::string name) { sprite = std::move(name); }
    /// The part shown, held in [0, 1] (not-a-number gives 0).
    float FillAmount() const;
    void SetFillAmount(float value);
    /// Which part the fill amount keeps.
    ImageFill FillMethod() const { return fillMethod; }
    void SetFillMethod(ImageFill value) { fillMethod = value; }

private:
    std::string sprite;
    float fillAmount = 1;
    ImageFill fillMethod = ImageFill::None;

    BOOST_DESCRIBE_CLASS(Image, (Graphic), (SetSprite, SetFillAmount), (), (sprite, fillAmount, fillMethod))
};

} // namespace Engine
