#pragma once

#include "engine/core/Component.hpp"
#include "engine/render/CameraProjection.hpp"

#include <boost/describe.hpp>
#include <string_view>

namespace Engine {

class World;

/// A camera: the mapping from world points to its view ("Engine.Camera"). It looks along its object's
/// forward axis with the object's up as the view's up; a top-down camera is rotated (90, 0, 0), so that
/// world x runs right and world z runs up the view. Nothing is drawn.
///
/// Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right; their z is the depth
/// in world units along the view axis. Points on the view axis (the camera's own position included) map
/// to (0.5, 0.5).
class Camera : public Component {
public:
    /// The tag that marks the main camera.
    static constexpr std::string_view MainCameraTag = "MainCamera";

    /// The main camera of `world`: the first camera enabled (in enable order) that is active and enabled
    /// and is tagged "MainCamera" or has `isMain` set; null when there is none.
    static Camera* Main(World& world);
    /// The main camera of the current world.
    static Camera* Main();

    /// Where a world point lies in the view, using `aspect`.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    /// Where a world point lies on a screen of `screenSize` pixels (aspect taken from the screen); z is
    /// the depth in world units.
    Vector3 WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;
    /// The world point at a viewport point whose z is the depth in world units; the inverse of
    /// `WorldToViewportPoint`.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    /// The inverse of `WorldToScreenPoint` for the same screen size.
    Vector3 ScreenToWorldPoint(Vector3 screen, Vector2 screenSize) const;

    CameraProjection projection = CameraProjection::Orthographic;
    /// Orthographic: half the height of the view in world units.
    float orthographicSize = 5;
    /// Perspective: the vertical opening angle in degrees.
    float fieldOfView = 60;
    /// Width over height of the view when no screen size is given; a portrait phone screen by default.
    float aspect = 9.0f / 16.0f;
    /// Marks the main camera without the "MainCamera" tag.
    bool isMain = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Half the view's width and height at depth 1 (perspective) or in world units (orthographic).
    Vector2 HalfView(float viewAspect) const;
    Vector3 Project(Vector3 world, float viewAspect) const;
    Vector3 Unproject(Vector3 viewport, float viewAspect) const;

    BOOST_DESCRIBE_CLASS(Camera, (Component), (projection, orthographicSize, fieldOfView, aspect, isMain), (),
                         ())
};

} // namespace Engine
