#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/reflect/ContentRules.hpp"

#include <boost/describe.hpp>
#include <vector>

namespace Tessivar::MainMenu {

/// Tells the player, on the menu the loader went back to, that the dungeon could not be opened (the log
/// says why); the panel's Ok hides it.
class UILoadFailedPanel : public Engine::Component {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    /// Hides the panel.
    void Close();

protected:
    /// Shows the panel when the last load failed and came back here.
    void OnStart() override;

private:
    // Authored.
    Engine::Ref<Engine::GameObject> panel;

    BOOST_DESCRIBE_CLASS(UILoadFailedPanel, (Engine::Component), (Close), (), (panel))
};

} // namespace Tessivar::MainMenu
