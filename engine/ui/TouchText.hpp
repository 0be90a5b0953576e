#pragma once

#include "engine/core/Component.hpp"

#include <boost/describe.hpp>
#include <optional>
#include <string>

namespace Engine {

/// Gives the text label of its object another text while the player plays by touch (`InputStyle`), such
/// as a hint that says to drag where the label's own text names keys; the label's own text comes back
/// when keys, mouse or a controller are used again.
class TouchText : public Component {
public:
    /// The label's text for touch play, UTF-8.
    std::string touchText;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Show();

    /// The label's own text, kept while the touch text shows.
    std::optional<std::string> keysText;
    bool showsTouch = false;

    BOOST_DESCRIBE_CLASS(TouchText, (Component), (touchText), (), ())
};

} // namespace Engine
