#include "engine/render/Camera.hpp"

#include "engine/core/World.hpp"
#include "engine/render/RenderTypes.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct CameraSetup {
    CameraProjection projection;
    Vector3 position;
    Vector3 euler;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float aspect = 1;
};

/// Top-down: looking straight down, world x to the right and world z up the view.
const CameraSetup topDownOrtho{CameraProjection::Orthographic, {10, 20, 30}, {90, 0, 0}, 5, 60, 2};
/// Field of view 90: at depth d the view spans d to each side.
const CameraSetup topDownPerspective{CameraProjection::Perspective, {0, 10, 0}, {90, 0, 0}, 5, 90, 1};
/// Unrotated: looking along world z, world y up the view.
const CameraSetup facingForward{CameraProjection::Orthographic, {0, 0, -10}, {0, 0, 0}, 4, 60, 1};

struct ViewportCase {
    const char* what;
    const CameraSetup* camera;
    Vector3 world;
    Vector3 viewport;
};

const ViewportCase viewportCases[] = {
    {"ortho: its own position", &topDownOrtho, {10, 20, 30}, {0.5f, 0.5f, 0}},
    {"ortho: the ground below it", &topDownOrtho, {10, 0, 30}, {0.5f, 0.5f, 20}},
    {"ortho: right", &topDownOrtho, {15, 0, 30}, {0.75f, 0.5f, 20}},
    {"ortho: left edge", &topDownOrtho, {0, 0, 30}, {0, 0.5f, 20}},
    {"ortho: up the view is world +z", &topDownOrtho, {10, 0, 32.5f}, {0.5f, 0.75f, 20}},
    {"ortho: bottom edge", &topDownOrtho, {10, 0, 25}, {0.5f, 0, 20}},
    {"ortho: outside the view runs past 1", &topDownOrtho, {30, 5, 40}, {1.5f, 1.5f, 15}},
    {"perspective: its own position", &topDownPerspective, {0, 10, 0}, {0.5f, 0.5f, 0}},
    {"perspective: the ground below it", &topDownPerspective, {0, 0, 0}, {0.5f, 0.5f, 10}},
    {"perspective: right", &topDownPerspective, {5, 0, 0}, {0.75f, 0.5f, 10}},
    {"perspective: down", &topDownPerspective, {0, 0, -10}, {0.5f, 0, 10}},
    {"perspective: nearer points spread further", &topDownPerspective, {5, 5, 0}, {1, 0.5f, 5}},
    {"facing forward: up the view is world +y", &facingForward, {0, 2, 0}, {0.5f, 0.75f, 10}},
    {"facing forward: right", &facingForward, {-4, 0, 0}, {0, 0.5f, 10}},
};

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterRenderTypes(); }
    Camera& Make(const CameraSetup& setup, const std::string& name = "Camera") {
        GameObject& object = world.CreateObject(name);
        object.transform.SetPosition(setup.position);
        object.transform.SetEulerAngles(setup.euler);
        auto& camera = object.AddComponent<Camera>();
        camera.projection = setup.projection;
        camera.orthographicSize = setup.orthographicSize;
        camera.fieldOfView = setup.fieldOfView;
        camera.aspect = setup.aspect;
        return camera;
    }
    World world;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, WorldPointsMapToTheViewportAroundTheCameraCentre) {
    for (const ViewportCase& c : viewportCases) {
        SCOPED_TRACE(c.what);
        Camera& camera = Make(*c.camera);
        ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport);
        world.DestroyNow(camera.Owner());
    }
}

TEST_F(CameraTest, ViewportPointsMapBackToTheSameWorldPoints) {
    const Vector3 points[] = {{10, 0, 30}, {13, 0, 27}, {-2, 7, 41}, {10.5f, 19, 30.25f}};
    for (const CameraSetup* setup : {&topDownOrtho, &topDownPerspective, &facingForward}) {
        Camera& camera = Make(*setup);
        for (Vector3 p : points) {
            ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(p)), p, 1e-3f);
            const Vector2 screen{720, 1280};
            ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(p, screen), screen), p, 1e-3f);
        }
        world.DestroyNow(camera.Owner());
    }
}

TEST_F(CameraTest, ScreenPointsScaleTheViewportByTheScreenAndTakeItsAspect) {
    CameraSetup setup = topDownOrtho;
    setup.aspect = 3; // ignored: the screen's own aspect counts
    Camera& camera = Make(setup);
    const Vector2 screen{1080, 1920}; // aspect 0.5625: half width 5 × 0.5625
    ExpectNear(camera.WorldToScreenPoint({10, 0, 30}, screen), {540, 960, 20});
    ExpectNear(camera.WorldToScreenPoint({10 + 2.8125f, 0, 35}, screen), {1080, 1920, 20}, 1e-2f);
    ExpectNear(camera.WorldToScreenPoint({10 - 2.8125f, 0, 25}, screen), {0, 0, 20}, 1e-2f);
}

TEST_F(CameraTest, DegenerateAuthoredSizesStillGiveFiniteResults) {
    for (CameraSetup setup : {topDownOrtho, topDownPerspective}) {
        setup.orthographicSize = 0;
        setup.fieldOfView = 0;
        setup.aspect = -1;
        Camera& camera = Make(setup);
        for (Vector3 p : {setup.position, Vector3{1, 2, 3}}) {
            const Vector3 v = camera.WorldToViewportPoint(p);
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        }
        ExpectNear(camera.WorldToViewportPoint(setup.position), {0.5f, 0.5f, 0});
        world.DestroyNow(camera.Owner());
    }
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedOrFlagged) {
    EXPECT_EQ(Camera::Main(world), nullptr) << "no camera at all";
    Camera& plain = Make(topDownOrtho, "Plain");
    EXPECT_EQ(Camera::Main(world), nullptr) << "a camera neither tagged nor flagged is not the main one";

    Camera& tagged = Make(topDownOrtho, "Tagged");
    tagged.Owner().tag = "MainCamera";
    Camera& flagged = Make(topDownOrtho, "Flagged");
    flagged.isMain = true;
    EXPECT_EQ(Camera::Main(world), &tagged);
    EXPECT_EQ(Camera::Main(), &tagged) << "the current world's";

    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), &flagged);
    tagged.SetEnabled(true);
    EXPECT_EQ(Camera::Main(world), &flagged) << "re-enabling puts a camera last";

    flagged.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(world), &tagged);
    world.DestroyNow(tagged.Owner());
    EXPECT_EQ(Camera::Main(world), nullptr);
    plain.Owner().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(world), &plain) << "the tag is read when asked";
}

} // namespace
