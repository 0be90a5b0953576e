#include "engine/render/Camera.hpp"

#include "ManagersFixture.hpp"
#include "action/managers/FollowCamera.hpp"
#include "action/managers/FollowCameraZoom.hpp"
#include "engine/tween/Ease.hpp"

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
