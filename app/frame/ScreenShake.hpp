#pragma once

#include "app/frame/FrameDescription.hpp"
#include "app/frame/HitMarks.hpp"

#include <vector>

namespace Frame {

/// How far the world is shaken off its place after the player's heavy hits.
namespace ScreenShake {

/// A hit on the player of at least this share of its maximum health shakes the world; one of
/// `FullShare` or more shakes it as far as it goes.
inline constexpr float HeavyShare = 0.03f;
inline constexpr float FullShare = 0.12f;
/// Scaled seconds a shake takes to die away.
inline constexpr double Seconds = 0.35;
/// The farthest the world moves, as a share of the target's shorter side.
inline constexpr float Reach = 0.015f;

/// The world's offset in pixels at the world's scaled time `now` on a target of `width` × `height`
/// pixels: the strongest heavy hit of `marks` still shaking, swinging quickly and dying away; none
/// when no heavy hit is that recent. Never longer than `Reach` of the shorter side.
Point Offset(const std::vector<HitMarks::Mark>& marks, double now, float width, float height);

} // namespace ScreenShake

} // namespace Frame
