#include "engine/nrbf/LibraryName.hpp"

namespace Engine::Nrbf {

LibraryName::LibraryName(std::string name_) {
    if (!name_.empty()) {
        name = std::make_shared<const std::string>(std::move(name_));
    }
}

const std::string& LibraryName::Name() const {
    static const std::string system;
    return name ? *name : system;
}

bool LibraryName::operator==(const LibraryName& other) const {
    return name == other.name || Name() == other.Name();
}

} // namespace Engine::Nrbf
