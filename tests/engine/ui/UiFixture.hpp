#pragma once

#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/UiTypes.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace EngineUiTests {

using Journal = std::vector<std::string>;

/// Writes every pointer notification it receives as "<object>.<notification>" into a journal.
class PointerProbe : public Engine::Component,
                     public Engine::PointerDownHandler,
                     public Engine::PointerUpHandler,
                     public Engine::PointerClickHandler,
                     public Engine::PointerEnterHandler,
                     public Engine::PointerExitHandler,
                     public Engine::BeginDragHandler,
                     public Engine::DragHandler,
                     public Engine::EndDragHandler {
public:
    explicit PointerProbe(std::vector<std::string>& into) : journal(&into) {}

    void OnPointerDown(const Engine::PointerEvent&) override { Note("down"); }
    void OnPointerUp(const Engine::PointerEvent&) override { Note("up"); }
    void OnPointerClick(const Engine::PointerEvent&) override { Note("click"); }
    void OnPointerEnter(const Engine::PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const Engine::PointerEvent&) override { Note("exit"); }
    void OnBeginDrag(const Engine::PointerEvent&) override { Note("begin"); }
    void OnDrag(const Engine::PointerEvent&) override { Note("drag"); }
    void OnEndDrag(const Engine::PointerEvent&) override { Note("end"); }

private:
    void Note(const char* what) { journal->push_back(Owner().name + "." + what); }
    std::vector<std::string>* journal;
};

/// Hears only clicks, counting them.
class ClickCounter : public Engine::Component, public Engine::PointerClickHandler {
public:
    void OnPointerClick(const Engine::PointerEvent&) override { ++clicks; }
    int clicks = 0;
};

/// A world with a 500 x 1000 pixel screen and helpers to build UI in code. The default canvas is
/// 1000 x 2000 units with its centre at the world origin, so one unit is half a pixel and the unit
/// point (x, y) is the screen point ((x + 500) / 2, (y + 1000) / 2).
class UiFixture : public ::testing::Test {
protected:
    static constexpr float Step = 1.0f / 60;

    UiFixture() {
        Engine::RegisterUiTypes();
        world.Service<Engine::Screen>().SetSize({500, 1000});
    }

    static Engine::Vector2 ToScreen(Engine::Vector2 units) {
        return {(units.x + 500) / 2, (units.y + 1000) / 2};
    }

    Engine::GameObject& MakeCanvas(const std::string& name = "Canvas", Engine::Vector2 size = {1000, 2000}) {
        Engine::GameObject& object = world.CreateObject(name);
        object.AddComponent<Engine::RectTransform>();
        object.AddComponent<Engine::Canvas>().SetReferenceSize(size);
        return object;
    }
    /// A child rectangle with a centre anchor and pivot at `position` (units from the parent's centre).
    Engine::GameObject& MakeRect(Engine::GameObject& parent, const std::string& name,
                                 Engine::Vector2 position, Engine::Vector2 size = {100, 100}) {
        Engine::GameObject& object = world.CreateObject(name, &parent);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    }
    /// A rectangle with an image, which the pointer can hit.
    Engine::GameObject& MakeImage(Engine::GameObject& parent, const std::string& name,
                                  Engine::Vector2 position, Engine::Vector2 size = {100, 100}) {
        Engine::GameObject& object = MakeRect(parent, name, position, size);
        object.AddComponent<Engine::Image>();
        return object;
    }
    Engine::Button& MakeButton(Engine::GameObject& parent, const std::string& name,
                               Engine::Vector2 position) {
        return MakeImage(parent, name, position).AddComponent<Engine::Button>();
    }
    Engine::EventSystem& MakeEventSystem() {
        return world.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
    }

    void Frame() { world.Tick(Step); }
    /// Down and up at one point (in canvas units), handed out in one frame.
    void Tap(Engine::Vector2 units) {
        input.PointerDown(ToScreen(units));
        input.PointerUp(ToScreen(units));
        Frame();
    }
    /// Down at `from`, `steps` moves in a straight line to `to`, up at `to` (canvas units), a frame each.
    void DragAlong(Engine::Vector2 from, Engine::Vector2 to, int steps = 4) {
        input.PointerDown(ToScreen(from));
        Frame();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            input.PointerMove(ToScreen(from + (to - from) * t));
            Frame();
        }
        input.PointerUp(ToScreen(to));
        Frame();
    }

    Engine::World world;
    Engine::UiInput& input = world.Service<Engine::UiInput>();
    std::vector<std::string> journal;
};

} // namespace EngineUiTests
