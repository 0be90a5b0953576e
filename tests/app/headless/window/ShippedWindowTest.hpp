#pragma once

#include "tests/app/desktop/support/WindowDisplay.hpp"
#include "tests/app/headless/HeadlessFixture.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace WindowTests {

/// The game's own content, as shipped.
inline const std::filesystem::path ShippedContent = std::filesystem::path(ELEMENTS_SOURCE_DIR) / "content";

/// A window's size in screen points, as a test parameter.
struct WindowShape {
    int width;
    int height;
};

/// "540x960": a test's name for the shape.
inline std::string ShapeName(const ::testing::TestParamInfo<WindowShape>& shape) {
    return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
}

/// A test of the shipped game in a window on a private X server of the parameter's `width` × `height`;
/// skipped where no X server can be started.
template <class Shape>
class ShippedWindowTest : public HeadlessTests::HeadlessTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        std::string why;
        screen = DesktopTests::WindowDisplay::Open(this->GetParam().width, this->GetParam().height, why);
        if (!screen)
            GTEST_SKIP() << "The game's window test needs a private X server, and here " << why;
    }

    std::unique_ptr<DesktopTests::WindowDisplay> screen;
};

} // namespace WindowTests
