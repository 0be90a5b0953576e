#include "sdk/Attribution.hpp"

#include "engine/core/Log.hpp"

#include <map>
#include <memory>

namespace Sdk {

Attribution& Attribution::Instance(const std::string& apiKey) {
    static std::map<std::string, std::unique_ptr<Attribution>> instances;
    auto& slot = instances[apiKey];
    if (!slot)
        slot.reset(new Attribution(apiKey));
    return *slot;
}

void Attribution::Connect() {
    ++connections;
    // The key is a credential of the game's account: never written out whole, and a short key not even in
    // part, since four characters of it would give most of it away.
    constexpr std::size_t shown = 4;
    std::string tail = apiKey.size() > 2 * shown ? apiKey.substr(apiKey.size() - shown) : std::string();
    Engine::Log::Info("Attribution: connect (key ..." + tail + ")");
}

} // namespace Sdk
