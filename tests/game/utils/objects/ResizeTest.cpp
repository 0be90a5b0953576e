#include "game/utils/objects/Resize.hpp"

#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/utils/collections/CollectionErrors.hpp"

#include <gtest/gtest.h>
#include <limits>

using namespace Engine;
namespace Utils = Tessivar::Utils;

namespace {

class ResizeTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(ResizeTest, TheRendererBoxThenMeasuresTheSizeInXAndYAndZIsUntouched) {
    struct Case {
        const char* what;
        Vector3 localSize;
        Vector3 scale;
        Vector3 euler;
        Vector3 parentScale;
        Vector2 size;
    };
    const Case cases[] = {
        {"unit box", {1, 1, 1}, {1, 1, 1}, {}, {1, 1, 1}, {2, 3}},
        {"scaled box", {2, 4, 1}, {0.5f, 2, 3}, {}, {1, 1, 1}, {1, 1}},
        {"shrunk", {10, 10, 10}, {1, 1, 1}, {}, {1, 1, 1}, {0.5f, 0.25f}},
        {"turned about z by a half turn", {2, 1, 1}, {1, 1, 1}, {0, 0, 180}, {1, 1, 1}, {4, 6}},
        {"under a scaled parent", {1, 2, 1}, {1, 1, 1}, {}, {2, 4, 1}, {3, 3}},
        {"to nothing", {1, 1, 1}, {2, 2, 2}, {}, {1, 1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& parent = world.CreateObject("Parent");
        parent.transform.SetLocalScale(c.parentScale);
        GameObject& object = world.CreateObject("Board", &parent);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.localSize = c.localSize;
        object.transform.SetLocalScale(c.scale);
        object.transform.SetLocalEulerAngles(c.euler);
        const float depthBefore = renderer.WorldBounds().size.z;

        Utils::Resize(renderer, c.size);
        const Bounds box = renderer.WorldBounds();
        EXPECT_NEAR(box.size.x, c.size.x, 1e-4f);
        EXPECT_NEAR(box.size.y, c.size.y, 1e-4f);
        EXPECT_EQ(object.transform.LocalScale().z, c.scale.z);
        EXPECT_NEAR(box.size.z, depthBefore, 1e-5f);
        world.DestroyNow(parent);
    }
}

TEST_F(ResizeTest, ABoxWithoutWidthOrHeightOrASizeThatIsNotFiniteIsRefusedAndTheScaleKept) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Vector3 localSize;
        Vector3 scale;
        Vector2 size;
        const char* param;
    };
    const Case cases[] = {
        {"flat in x", {0, 1, 1}, {1, 1, 1}, {1, 1}, "obj"},
        {"flat in y", {1, 0, 1}, {1, 1, 1}, {1, 1}, "obj"},
        {"scaled flat", {1, 1, 1}, {1, 0, 1}, {1, 1}, "obj"},
        {"infinite box", {inf, 1, 1}, {1, 1, 1}, {1, 1}, "obj"},
        {"NaN size", {1, 1, 1}, {1, 1, 1}, {nan, 1}, "size"},
        {"infinite size", {1, 1, 1}, {1, 1, 1}, {1, -inf}, "size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& object = world.CreateObject("Board");
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.localSize = c.localSize;
        object.transform.SetLocalScale(c.scale);
        try {
            Utils::Resize(renderer, c.size);
            ADD_FAILURE() << "must be refused";
        } catch (const Utils::ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
        EXPECT_EQ(object.transform.LocalScale(), c.scale);
        world.DestroyNow(object);
    }
    // z alone may be flat: it is never divided by.
    auto& flat = world.CreateObject("Decal").AddComponent<MeshRenderer>();
    flat.localSize = {2, 2, 0};
    Utils::Resize(flat, {1, 1});
    EXPECT_EQ(flat.Owner().transform.LocalScale(), (Vector3{0.5f, 0.5f, 1}));
}

} // namespace
