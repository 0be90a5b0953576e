#include "ContentFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MaterialLibrary.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"

#include <gtest/gtest.h>

using namespace Engine;
using namespace EngineTests;

namespace {

const char* const Library = R"({"materials": [
    {"name": "FireSkin", "colors": {"_BaseColor": [1, 0.25, 0, 1]}},
    {"name": "IceSkin", "colors": {"_BaseColor": [0.5, 0.75, 1], "_EmissionColor": [0, 0, 1, 0.5]}}]})";

class RenderContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        world.SetContentRoot(content.root);
    }
    ContentFolder content;
    World world;
};

TEST_F(RenderContentTest, RenderersTakeNamedMaterialsSharedAndWrittenOutOnesOfTheirOwn) {
    content.Write("materials.json", Library);
    content.Write("scenes/Hero.json", R"({"objects": [
        {"name": "Body", "components": [{"type": "Engine.SkinnedMeshRenderer", "sharedMaterial": "FireSkin",
                                         "localCenter": [0, 1, 0], "localSize": [1, 2, 1]}]},
        {"name": "Cape", "components": [{"type": "Engine.SkinnedMeshRenderer", "sharedMaterial": "FireSkin"}]},
        {"name": "Rock", "components": [{"type": "Engine.MeshRenderer",
            "sharedMaterial": {"name": "Granite", "colors": {"_BaseColor": [0.5, 0.5, 0.5]}}}]},
        {"name": "Empty", "components": [{"type": "Engine.MeshRenderer", "sharedMaterial": null}]}]})");
    world.LoadScene("Hero");
    Scene& scene = world.ActiveScene();
    auto* body = scene.Root(0).GetComponent<SkinnedMeshRenderer>();
    auto* cape = scene.Root(1).GetComponent<SkinnedMeshRenderer>();
    auto* rock = scene.Root(2).GetComponent<MeshRenderer>();
    ASSERT_TRUE(body && cape && rock);

    ASSERT_NE(body->SharedMaterial(), nullptr);
    EXPECT_EQ(body->SharedMaterial(), cape->SharedMaterial()) << "a named material is one shared asset";
    EXPECT_EQ(body->SharedMaterial(), world.Service<MaterialLibrary>().Find("FireSkin"));
    EXPECT_EQ(body->SharedMaterial()->GetColor(Material::BaseColor), (Color{1, 0.25f, 0, 1}));
    EXPECT_EQ(body->localCenter, (Vector3{0, 1, 0}));
    EXPECT_EQ(body->localSize, (Vector3{1, 2, 1}));

    EXPECT_EQ(rock->SharedMaterial()->name, "Granite");
    EXPECT_EQ(rock->SharedMaterial()->GetColor(Material::BaseColor), (Color{0.5f, 0.5f, 0.5f, 1}))
        << "a colour without alpha is opaque";
    EXPECT_EQ(scene.Root(3).GetComponent<MeshRenderer>()->SharedMaterial(), nullptr);

    MaterialRef ice = world.Service<MaterialLibrary>().Find("IceSkin");
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->GetColor("_EmissionColor"), (Color{0, 0, 1, 0.5f}));
}

TEST_F(RenderContentTest, TemplateCopiesShareTheTemplatesMaterial) {
    content.Write("templates/Enemy.json", R"({"name": "Enemy", "components": [
        {"type": "Engine.SkinnedMeshRenderer", "sharedMaterial": {"name": "Slime", "colors": {}}}]})");
    content.Write("scenes/Arena.json", R"({"objects": [{"instance": "Enemy"}, {"instance": "Enemy"}]})");
    world.LoadScene("Arena");
    auto* first = world.ActiveScene().Root(0).GetComponent<SkinnedMeshRenderer>();
    auto* second = world.ActiveScene().Root(1).GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->SharedMaterial(), second->SharedMaterial());
    first->Material()->SetColor(Material::BaseColor, {1, 0, 0, 1});
    EXPECT_FALSE(second->SharedMaterial()->HasColor(Material::BaseColor));
}

TEST_F(RenderContentTest, CamerasLoadTheirProjectionAndTheMainOneIsFoundAfterTheLoad) {
    content.Write("scenes/View.json", R"({"objects": [
        {"name": "Side", "components": [{"type": "Engine.Camera"}]},
        {"name": "Top", "tag": "MainCamera", "position": [0, 30, 0], "rotation": [90, 0, 0],
         "components": [{"type": "Engine.Camera", "projection": "Perspective", "fieldOfView": 90, "aspect": 1}]}]})");
    world.LoadScene("View");
    Camera* main = Camera::Main(world);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Owner().name, "Top");
    EXPECT_EQ(main->projection, CameraProjection::Perspective);
    const Vector3 v = main->WorldToViewportPoint({15, 0, 0});
    EXPECT_NEAR(v.x, 0.75f, 1e-5);
    EXPECT_NEAR(v.y, 0.5f, 1e-5);
}

struct BrokenCase {
    const char* what;
    const char* library; // null: no library file
    const char* scene;
    const char* expected;
};

const BrokenCase brokenCases[] = {
    {"an unknown material name", Library,
     R"({"objects": [{"name": "A", "components": [{"type": "Engine.MeshRenderer", "sharedMaterial": "Lava"}]}]})",
     "scenes/Broken.json: /objects/0/components/0/sharedMaterial (Engine.MeshRenderer on 'A'): no material "
     "named 'Lava' in "
     "materials.json"},
    {"a name without a library file", nullptr,
     R"({"objects": [{"name": "A", "components": [{"type": "Engine.MeshRenderer", "sharedMaterial": "FireSkin"}]}]})",
     "scenes/Broken.json: /objects/0/components/0/sharedMaterial (Engine.MeshRenderer on 'A'): no material "
     "named 'FireSkin' in "
     "materials.json"},
    {"a material of the wrong kind", nullptr,
     R"({"objects": [{"name": "A", "components": [{"type": "Engine.MeshRenderer", "sharedMaterial": 3}]}]})",
     "scenes/Broken.json: /objects/0/components/0/sharedMaterial (Engine.MeshRenderer on 'A'): expected "
     "null, a material name or a "
     "material "
     "object, found an integer"},
    {"an unknown key of a material", nullptr,
     R"({"objects": [{"name": "A", "components": [{"type": "Engine.MeshRenderer", "sharedMaterial": {"shader": "x"}}]}]})",
     "scenes/Broken.json: /objects/0/components/0/sharedMaterial/shader (Engine.MeshRenderer on 'A'): "
     "unknown key 'shader' of a material"},
    {"a colour that is not one", nullptr,
     R"({"objects": [{"name": "A", "components": [{"type": "Engine.MeshRenderer",
         "sharedMaterial": {"colors": {"_BaseColor": [1, 0]}}}]}]})",
     "scenes/Broken.json: /objects/0/components/0/sharedMaterial/colors/_BaseColor (Engine.MeshRenderer on "
     "'A'): expected a list of 3 to "
     "4 "
     "numbers, found a list"},
    {"a library material named twice", R"({"materials": [{"name": "FireSkin"}, {"name": "FireSkin"}]})",
     R"({"objects": [{"name": "A", "components": [{"type": "Engine.MeshRenderer", "sharedMaterial": "FireSkin"}]}]})",
     "materials.json: /materials/1: the material name 'FireSkin' is used twice"},
    {"a library material without a name", R"({"materials": [{"colors": {}}]})",
     R"({"objects": [{"name": "A", "components": [{"type": "Engine.MeshRenderer", "sharedMaterial": "FireSkin"}]}]})",
     "materials.json: /materials/0: a material of the library needs a \"name\""},
    {"the renderer base, which is not placeable", nullptr,
     R"({"objects": [{"name": "A", "components": [{"type": "Engine.Renderer"}]}]})",
     "scenes/Broken.json: /objects/0/components/0/type (Engine.Renderer on 'A'): unknown component type "
     "'Engine.Renderer'"},
    {"an unknown projection", nullptr,
     R"({"objects": [{"name": "A", "components": [{"type": "Engine.Camera", "projection": "Fisheye"}]}]})",
     "scenes/Broken.json: /objects/0/components/0/projection (Engine.Camera on 'A'): 'Fisheye' is not a "
     "member of the enumeration"},
};

TEST_F(RenderContentTest, BrokenMaterialsAndCamerasAreLoadErrorsNamingFileAndPath) {
    for (const BrokenCase& c : brokenCases) {
        SCOPED_TRACE(c.what);
        ContentFolder folder;
        World fresh; // a fresh library each time
        fresh.SetContentRoot(folder.root);
        if (c.library)
            folder.Write("materials.json", c.library);
        folder.Write("scenes/Broken.json", c.scene);
        std::string message;
        try {
            fresh.LoadScene("Broken");
            ADD_FAILURE() << "the scene loaded";
        } catch (const Reflect::LoadError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.expected);
    }
}

TEST_F(RenderContentTest, ABrokenLibraryKeepsFailingAndCodeMaterialsReplaceFileOnes) {
    content.Write("materials.json",
                  R"({"materials": [{"name": "FireSkin", "colors": {"_BaseColor": [1, 0, 0]}}]})");
    MaterialLibrary& library = world.Service<MaterialLibrary>();
    auto replacement = std::make_shared<Material>("FireSkin");
    library.Add(replacement);
    EXPECT_EQ(library.Find("FireSkin"), replacement);
    EXPECT_EQ(library.All().size(), 1u);

    ContentFolder broken;
    broken.Write("materials.json", R"({"materials": [{"name": 5}]})");
    World other;
    other.SetContentRoot(broken.root);
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(other.Service<MaterialLibrary>().Find("FireSkin"), Reflect::LoadError) << attempt;
}

} // namespace
