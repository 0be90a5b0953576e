#pragma once

#include "app/frame/FrameDescription.hpp"
#include "app/frame/PaintOptions.hpp"
#include "engine/core/Math.hpp"

namespace Engine {
class World;
}

namespace Frame {

/// The colours of what has no material of its own.
namespace WorldColors {
inline constexpr Engine::Color Solid{0.42f, 0.44f, 0.5f, 1};      ///< walls and other blocking boxes
inline constexpr Engine::Color Trigger{0.85f, 0.9f, 1.0f, 0.35f}; ///< zones that only report overlaps
inline constexpr Engine::Color Body{0.9f, 0.9f, 0.9f, 1};         ///< a round body without a look
inline constexpr Engine::Color Unlit{0.7f, 0.7f, 0.7f, 1};        ///< a renderer without a base colour
inline constexpr Engine::Color HitFlash{1, 0.3f, 0.25f, 1}; ///< multiplies a body's look while it blinks off
inline constexpr Engine::Color HitGlow{1, 0.6f, 0.55f, 1}; ///< and while it blinks on, until the flicker ends
} // namespace WorldColors

/// Describes the loaded scenes from above, as the main camera sees them, on a target of `size` pixels,
/// adding to `frame`'s items:
///   - box colliders as their turned footprint, solid ones in `WorldColors::Solid`, triggers (boxes and
///     spheres) lighter and see-through; only with `DebugShapes::Shown`, but for a solid box on an object
///     without a renderer (which would block unseen otherwise); renderers of `options.debugMaterials` too
///     only with `DebugShapes::Shown`;
///   - solid sphere colliders as bodies (characters) wearing the first renderer on their object or below
///     it, which is then not drawn again on its own: its art (`options.worldArt`), upright in the body's
///     square, or else a disc of its base colour;
///   - renderers wearing art (`options.worldArt`, else `options.bodyArt`) as that art on their own box's
///   footprint, turning with their object (a
///     "material/state" art while their object's animator is in that state), others as the footprint of
///     their world bounds in their material's "_BaseColor";
///   - particle systems that play as a ring of dots that widens and fades over the effect's duration, in
///     their own colour, else their renderer's; a one-shot one of its own colour adds a glow and sparks; the
///     renderers on the object of a one-shot (not looping) effect are its look, drawn only while it plays,
///     spreading to their full size over its first third and fading.
///   - a body whose health flickers after a hit keeps its look, multiplied by `WorldColors::HitFlash` while
///     its model blinks off and by `WorldColors::HitGlow` while it blinks on, so that even a flicker too
///     short to blink shows;
///   - over all of that, the marks of the last hits (`HitMarks`, which this looks at): the points lost
///     (red) or gained (green) rising and fading over the spot, and a puff widening where one died.
/// All of it is moved by the shake of the player's last heavy hit (`ScreenShake`, with
/// `options.screenShake`, while the world's time runs).
/// What is farther from the camera is drawn first; at one depth colliders go under renderers and
/// renderers under effects. Without a main camera nothing of the world is drawn. Materials are only
/// read (through the shared material), never copied.
void PaintWorld(FrameDescription& frame, Engine::World& world, Engine::Vector2 size,
                const PaintOptions& options);

} // namespace Frame
