#include "engine/reflect/Contexts.hpp"

namespace Engine::Reflect {

std::string LoadContext::Path() const {
    std::string out;
    for (const auto& segment : path)
        out += "/" + segment;
    return out;
}

} // namespace Engine::Reflect
