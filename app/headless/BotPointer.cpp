#include "app/headless/BotPointer.hpp"

#include "engine/ui/UiInput.hpp"

namespace Headless {

BotPointer::BotPointer(Engine::World& owner) : world(owner) {
}

void BotPointer::Tap(Engine::Vector2 screen) {
    pending.push_back({Kind::Down, screen});
    pending.push_back({Kind::Up, screen});
}

void BotPointer::Drag(Engine::Vector2 from, Engine::Vector2 to) {
    pending.push_back({Kind::Down, from});
    for (int i = 1; i <= DragMoves; ++i) {
        const float t = static_cast<float>(i) / DragMoves;
        pending.push_back({Kind::Move, from + (to - from) * t});
    }
    pending.push_back({Kind::Up, to});
}

void BotPointer::Cancel() {
    pending.clear();
    if (down)
        pending.push_back({Kind::Up, last});
}

void BotPointer::Step() {
    if (pending.empty())
        return;
    const Action action = pending.front();
    pending.pop_front();
    auto& input = world.Service<Engine::UiInput>();
    switch (action.kind) {
    case Kind::Down:
        input.PointerDown(action.point);
        down = true;
        break;
    case Kind::Move:
        input.PointerMove(action.point);
        break;
    case Kind::Up:
        input.PointerUp(action.point);
        down = false;
        break;
    }
    last = action.point;
}

} // namespace Headless
