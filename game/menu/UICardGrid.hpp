#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <boost/describe.hpp>

namespace Tessivar::MainMenu {

/// Lays out the active children of its object on a grid, as the card container's layout group: child i
/// (in child order) goes to `origin` + (column × `spacing.x`, -row × `spacing.y`), `columns` to a row,
/// left to right and top down. With `rows` above 0 the grid is cut into pages of `columns` × `rows`
/// cells, set side by side, so that a list scrolling sideways shows one page after the other. Runs every
/// late frame, so cards made or destroyed in a frame are in place before the next one reads input.
class UICardGrid : public Engine::Component {
public:
    /// Places the children now.
    void Layout();

    /// Where the first cell goes, in the object's local units.
    Engine::Vector2 origin;
    /// The distance between neighbouring cells, across and down.
    Engine::Vector2 spacing{220, 280};
    /// Cells per row; fewer than 1 counts as 1.
    int columns = 4;
    /// Rows to a page; 0 or fewer: one page as tall as the cards need.
    int rows = 0;

protected:
    void OnLateUpdate() override { Layout(); }

private:
    BOOST_DESCRIBE_CLASS(UICardGrid, (Engine::Component), (origin, spacing, columns, rows), (), ())
};

} // namespace Tessivar::MainMenu
