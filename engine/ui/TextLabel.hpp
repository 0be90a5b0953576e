#pragma once

#include "engine/ui/Graphic.hpp"

#include <boost/describe.hpp>
#include <string>

namespace Engine {

/// A line of text drawn in its rectangle, in the graphic's colour.
class TextLabel : public Graphic {
public:
    /// The text shown, UTF-8.
    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

private:
    std::string text;

    BOOST_DESCRIBE_CLASS(TextLabel, (Graphic), (SetText), (), (text))
};

} // namespace Engine
