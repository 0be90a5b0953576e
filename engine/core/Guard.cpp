#include "engine/core/Guard.hpp"

#include "engine/core/Log.hpp"

#include <exception>
#include <string>

namespace Engine {

void Guard::Release() noexcept {
    auto call = std::exchange(release, {});
    if (!call)
        return;
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string("Releasing a guard failed: ") + e.what());
    } catch (...) {
        Log::Error("Releasing a guard failed: unknown error");
    }
}

} // namespace Engine
