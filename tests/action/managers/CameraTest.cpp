#include "engine/render/Camera.hpp"

#include "ManagersFixture.hpp"
#include "action/managers/FollowCamera.hpp"
#include "action/managers/FollowCameraZoom.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/ui/Screen.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace ManagersTests;
using TopDown::FollowCamera;
using TopDown::FollowCameraZoom;

namespace {

class CameraTest : public ManagersTest {
protected:
    void SetUp() override {
        hero = &Object("Hero");
        auto& rig = Object("Rig", false);
        camera = &rig.AddComponent<Engine::Camera>();
        camera->aspect = 0.5f;
        // A screen of the camera's own shape.
        world.Service<Engine::Screen>().SetSize({1000, 2000});
        follow = &rig.AddComponent<FollowCamera>();
        follow->target = hero;
        follow->offset = {0, 10, 0};
        zoom = &rig.AddComponent<FollowCameraZoom>();
        rig.SetActive(true);
    }
    Engine::GameObject* hero = nullptr;
    Engine::Camera* camera = nullptr;
    FollowCamera* follow = nullptr;
    FollowCameraZoom* zoom = nullptr;
};

TEST_F(CameraTest, TheWidthSetsTheOrthographicSizeOrThePerspectiveAngle) {
    struct ZoomCase {
        Engine::CameraProjection projection;
        float width;
        float orthographicSize; // half the height: width / aspect / 2
        float fieldOfView;      // 2 atan(half height / distance 10)
    };
    const ZoomCase cases[] = {
        {Engine::CameraProjection::Orthographic, 20, 20, 60},
        {Engine::CameraProjection::Orthographic, 80, 80, 60},
        {Engine::CameraProjection::Perspective, 10, 5, 2 * std::atan(10.0f / 10.0f) * Engine::RadToDeg},
        {Engine::CameraProjection::Perspective, 4, 5, 2 * std::atan(4.0f / 10.0f) * Engine::RadToDeg},
    };
    for (const ZoomCase& c : cases) {
        camera->projection = c.projection;
        camera->orthographicSize = 5;
        camera->fieldOfView = 60;
        world.Tick(Step); // the camera reaches its place above the hero
        zoom->SetWidth(c.width);
        EXPECT_FLOAT_EQ(zoom->Width(), c.width);
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.orthographicSize);
        EXPECT_NEAR(camera->fieldOfView, c.fieldOfView, 1e-3f);
    }
}

TEST_F(CameraTest, TheViewFitsTheWidthAcrossPortraitScreensAndFromTopToBottomOnLandscapeOnes) {
    struct ScreenCase {
        Engine::Vector2 screen;
        float orthographicSize;
        Engine::Vector2 seen; // the view's width and height in world units
    };
    // Width 80 on a camera authored for 1:2.
    const ScreenCase cases[] = {
        {{1000, 2000}, 80, {80, 160}},   // the authored shape
        {{800, 2000}, 80, {64, 160}},    // narrower: the authored height
        {{1600, 2000}, 50, {80, 100}},   // wider portrait: the width across
        {{1000, 1000}, 40, {80, 80}},    // square
        {{1280, 720}, 40, {142.2f, 80}}, // landscape: the width from top to bottom
        {{2560, 1080}, 40, {189.6f, 80}},
    };
    camera->Owner().transform.SetEulerAngles({90, 0, 0}); // looking down: world z runs up the view
    zoom->SetWidth(80);
    for (const ScreenCase& c : cases) {
        world.Service<Engine::Screen>().SetSize(c.screen);
        world.Tick(Step); // applied in the late step, as a resized window is
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.orthographicSize) << c.screen.x << "x" << c.screen.y;
        // The world points at the view's right and top edges land on the screen's edges.
        const Engine::Vector3 middle = hero->transform.Position();
        const Engine::Vector3 right =
            camera->WorldToScreenPoint(middle + Engine::Vector3{c.seen.x / 2, 0, 0}, c.screen);
        const Engine::Vector3 top =
            camera->WorldToScreenPoint(middle + Engine::Vector3{0, 0, c.seen.y / 2}, c.screen);
        EXPECT_NEAR(right.x, c.screen.x, 0.5f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(top.y, c.screen.y, 0.5f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(CameraTest, TheWidthTweensToItsEndOnGameTimeAndHoldsWhilePaused) {
    zoom->SetWidth(120);
    zoom->TweenWidth(80, 2).SetEase(Engine::Ease::Linear);
    Frames(5);
    EXPECT_NEAR(zoom->Width(), 110, 1e-3f);
    world.SetTimeScale(0);
    Frames(10);
    EXPECT_NEAR(zoom->Width(), 110, 1e-3f);
    world.SetTimeScale(1);
    Frames(14);
    EXPECT_GT(zoom->Width(), 80);
    Frames(1);
    EXPECT_FLOAT_EQ(zoom->Width(), 80);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 80);
}

TEST_F(CameraTest, DestroyingTheZoomEndsItsTween) {
    auto tween = zoom->TweenWidth(80, 2);
    world.DestroyNow(*zoom);
    Frames(3);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(CameraTest, TheCameraKeepsItsOffsetFromTheTargetOrCatchesUpAtItsSpeed) {
    hero->transform.SetPosition({3, 0, 4});
    world.Tick(Step);
    EXPECT_EQ(follow->Owner().transform.Position(), (Engine::Vector3{3, 10, 4}));

    follow->followSpeed = 10;
    hero->transform.SetPosition({13, 0, 4});
    world.Tick(Step);
    // One step closes 1 - e^-1 of the 10 units.
    EXPECT_NEAR(follow->Owner().transform.Position().x, 3 + 10 * (1 - std::exp(-1.0f)), 1e-4f);
    Frames(40);
    EXPECT_NEAR(follow->Owner().transform.Position().x, 13, 1e-3f);
}

TEST_F(CameraTest, ACameraWithoutATargetStaysPut) {
    follow->target = nullptr;
    follow->Owner().transform.SetPosition({1, 2, 3});
    Frames(3);
    EXPECT_EQ(follow->Owner().transform.Position(), (Engine::Vector3{1, 2, 3}));
}

} // namespace
