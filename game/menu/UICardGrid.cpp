#include "game/menu/UICardGrid.hpp"

#include "engine/core/GameObject.hpp"

#include <algorithm>

namespace Tessivar::MainMenu {

void UICardGrid::Layout() {
    const int perRow = std::max(columns, 1);
    int cell = 0;
    Engine::GameObject& parent = Owner();
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        Engine::GameObject& child = parent.Child(i);
        // A card destroyed in this frame leaves its cell to the next one at once.
        if (!child.ActiveSelf() || child.IsDestroyPending())
            continue;
        const Engine::Vector3 at = child.transform.LocalPosition();
        const int perPage = rows > 0 ? perRow * rows : 0;
        const int page = perPage > 0 ? cell / perPage : 0;
        const int inPage = perPage > 0 ? cell % perPage : cell;
        const float x = origin.x + static_cast<float>(page * perRow + inPage % perRow) * spacing.x;
        const float y = origin.y - static_cast<float>(inPage / perRow) * spacing.y;
        child.transform.SetLocalPosition({x, y, at.z});
        ++cell;
    }
}

} // namespace Tessivar::MainMenu
