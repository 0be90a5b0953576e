#include "DesktopFixture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include <vector>

using namespace DesktopTests;

namespace {

struct Point {
    int x, y; // from the upper left of a 100 x 100 picture
};

struct FillCase {
    const char* what;
    Engine::ImageFill method;
    float amount;
    Engine::Vector2 size; // the image, centred on the picture
    float turn;           // degrees about the view axis, anticlockwise on the screen
    std::vector<Point> filled;
    std::vector<Point> empty;
};

const FillCase FillCases[] = {
    {"no fill method shows everything",
     Engine::ImageFill::None,
     0.3f,
     {80, 80},
     0,
     {{15, 15}, {85, 15}, {15, 85}, {85, 85}},
     {{5, 5}, {95, 50}}},
    {"a horizontal fill keeps a bar from the left",
     Engine::ImageFill::Horizontal,
     0.25f,
     {80, 80},
     0,
     {{12, 15}, {28, 85}},
     {{32, 50}, {85, 50}}},
    {"a full horizontal fill keeps it all",
     Engine::ImageFill::Horizontal,
     1,
     {80, 80},
     0,
     {{12, 50}, {88, 50}},
     {}},
    {"an empty fill shows nothing", Engine::ImageFill::Horizontal, 0, {80, 80}, 0, {}, {{12, 50}, {50, 50}}},
    {"a vertical fill keeps a bar from the bottom",
     Engine::ImageFill::Vertical,
     0.75f,
     {80, 80},
     0,
     {{50, 88}, {50, 32}},
     {{50, 28}, {15, 12}}},
    {"a radial half keeps the right",
     Engine::ImageFill::Radial,
     0.5f,
     {80, 80},
     0,
     {{70, 30}, {70, 70}},
     {{30, 30}, {30, 70}}},
    {"a radial three quarters goes on clockwise through the lower left",
     Engine::ImageFill::Radial,
     0.75f,
     {80, 80},
     0,
     {{70, 30}, {70, 70}, {30, 70}},
     {{30, 30}}},
    {"a radial eighth starts at the top",
     Engine::ImageFill::Radial,
     0.125f,
     {80, 80},
     0,
     {{60, 15}},
     {{85, 40}, {40, 15}}},
    {"a full radial fill keeps it all",
     Engine::ImageFill::Radial,
     1,
     {80, 80},
     0,
     {{12, 12}, {88, 88}, {12, 88}},
     {}},
    {"a radial quarter of a wide image reaches its corner",
     Engine::ImageFill::Radial,
     0.25f,
     {80, 40},
     0,
     {{88, 32}, {52, 32}, {88, 48}},
     {{48, 32}, {88, 52}}},
    {"a turned image fills along its own axes",
     Engine::ImageFill::Horizontal,
     0.25f,
     {80, 80},
     90,
     {{50, 88}, {15, 75}},
     {{50, 60}, {50, 15}}},
};

TEST(ImageFillTest, TheFillAmountKeepsThePartItsMethodSays) {
    Engine::RegisterUiTypes();
    for (const FillCase& c : FillCases) {
        Engine::World world;
        Engine::GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>().SetReferenceSize({100, 100});
        Engine::GameObject& object = world.CreateObject("Image", &canvas);
        object.AddComponent<Engine::RectTransform>().SetSizeDelta(c.size);
        object.transform.SetLocalEulerAngles({0, 0, c.turn});
        auto& image = object.AddComponent<Engine::Image>();
        image.SetFillMethod(c.method);
        image.SetFillAmount(c.amount);

        const Desktop::SurfacePtr picture = Desktop::RenderOffscreen(world, 100, 100);
        ASSERT_TRUE(picture);
        for (Point p : c.filled)
            EXPECT_TRUE(Near(PixelAt(*picture, p.x, p.y), White))
                << c.what << ": (" << p.x << ", " << p.y << ") should be filled";
        for (Point p : c.empty)
            EXPECT_TRUE(Near(PixelAt(*picture, p.x, p.y), Background))
                << c.what << ": (" << p.x << ", " << p.y << ") should be empty";
    }
}

} // namespace
