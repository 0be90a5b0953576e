/*
 * Checks two duties of the shared axes service: it keeps a push within a circle of radius 1, and
 * it holds pause requests back until a frame runs. The first test sets raw values and compares the
 * readings with a table. The second makes requests between ticks while a component notes the frame
 * of each delivery.
 */
#include "app/controls/MoveAxes.hpp"

#include "engine/core/Component.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

struct AxesCase {
    const char* what;
    float x, z;
    float expectedX, expectedZ;
};

const float NaN = std::numeric_limits<float>::quiet_NaN();
// A push of (1, 1) has length 1.414; shortened to length 1, each part becomes 0.707.
const float Diagonal = 1 / std::sqrt(2.0f);

// The infinite push shows why each axis is held to 1 before the length is used: infinity divided
// by its own length would be not-a-number.
const AxesCase AxesCases[] = {
    {"still", 0, 0, 0, 0},
    {"straight right", 1, 0, 1, 0},
    {"half forward", 0, 0.5f, 0, 0.5f},
    {"a short diagonal is kept", 0.5f, -0.5f, 0.5f, -0.5f},
    {"a full diagonal is no faster than a straight move", 1, 1, Diagonal, Diagonal},
    {"too far is held to the edge", -3, 0, -1, 0},
    {"too far on both is held and shortened", 5, -5, Diagonal, -Diagonal},
    {"not-a-number reads as still", NaN, 0.5f, 0, 0.5f},
    {"an infinite push is a full one", std::numeric_limits<float>::infinity(), 0, 1, 0},
};

TEST(MoveAxesTest, AxesStayInsideTheUnitDisc) {
    Engine::World world;
    auto& axes = world.Service<Controls::MoveAxes>();
    for (const AxesCase& c : AxesCases) {
        axes.Set(c.x, c.z);
        EXPECT_NEAR(axes.X(), c.expectedX, 1e-6f) << c.what;
        EXPECT_NEAR(axes.Z(), c.expectedZ, 1e-6f) << c.what;
        EXPECT_EQ(axes.Direction().y, 0) << c.what;
        EXPECT_EQ(axes.Direction().x, axes.X()) << c.what;
        EXPECT_EQ(axes.Direction().z, axes.Z()) << c.what;
    }
}

/// Notes the frame in which each pause request is heard, and whether it was heard inside a frame.
class PauseListener : public Engine::Component {
public:
    std::vector<int64_t> heardInFrames;
    bool outsideAFrame = false;

protected:
    void OnCreate() override {
        GetWorld().Service<Controls::MoveAxes>().PauseRequested.Subscribe(*this, [this] {
            // Stays true once set, so a single delivery outside a frame is enough to fail the
            // test.
            outsideAFrame = outsideAFrame || !GetWorld().InFrame();
            heardInFrames.push_back(GetWorld().Time().frameCount);
        });
    }
};

TEST(MoveAxesTest, PauseRequestsAreHeardOnceEachAtTheStartOfTheNextFrame) {
    Engine::World world;
    auto& listener = world.CreateObject("Pause screen").AddComponent<PauseListener>();
    auto& axes = world.Service<Controls::MoveAxes>();
    world.Tick(0.02f);

    axes.RequestPause();
    EXPECT_TRUE(listener.heardInFrames.empty()) << "not between frames";
    world.Tick(0.02f);
    // The tick before the request was frame 1, so it is delivered in frame 2.
    EXPECT_EQ(listener.heardInFrames, (std::vector<int64_t>{2}));
    world.Tick(0.02f);
    EXPECT_EQ(listener.heardInFrames.size(), 1u) << "a request is heard once";

    axes.RequestPause();
    axes.RequestPause(); // pause and resume within one frame
    world.Tick(0.02f);
    // Frame 3 had no request to deliver. The two made after it both arrive in frame 4 and are not
    // merged, since a pause and a resume must each count.
    EXPECT_EQ(listener.heardInFrames, (std::vector<int64_t>{2, 4, 4}));
    EXPECT_FALSE(listener.outsideAFrame);
}

} // namespace
