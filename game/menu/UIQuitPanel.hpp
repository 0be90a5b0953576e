#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/reflect/ContentRules.hpp"

#include <boost/describe.hpp>
#include <vector>

namespace Tessivar::MainMenu {

/// The menu's way out of the game: a Quit button that opens a panel asking once whether to quit, and the
/// panel's two answers. The button shows only where the front-end can end the program
/// (`Engine::QuitRequest::Available`).
class UIQuitPanel : public Engine::Component {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    /// Asks: shows the panel.
    void Open();
    /// Keeps playing: hides the panel.
    void Close();
    /// Asks the front-end to end the program.
    void Quit();

protected:
    /// Shows the Quit button where quitting is possible.
    void OnStart() override;

private:
    // Authored.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::GameObject> quitButton;

    BOOST_DESCRIBE_CLASS(UIQuitPanel, (Engine::Component), (Open, Close, Quit), (), (panel, quitButton))
};

} // namespace Tessivar::MainMenu
