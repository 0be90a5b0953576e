#pragma once

#include "app/frame/FrameDescription.hpp"

namespace Web {

/// Draws a frame description on the page's canvas (its 2D context), item by item as the desktop window
/// draws it: polygons, discs, texts, and images as their swatch colour over the part that shows.
void PaintOnCanvas(const Frame::FrameDescription& frame);

} // namespace Web
