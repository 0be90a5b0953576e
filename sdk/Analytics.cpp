#include "sdk/Analytics.hpp"

#include "engine/core/Log.hpp"

namespace Sdk {

namespace {
int initializeCalls = 0;
}

void Analytics::Initialize() {
    if (initializeCalls++ == 0)
        Engine::Log::Info("Analytics: initialised");
}

bool Analytics::IsInitialized() {
    return initializeCalls > 0;
}
int Analytics::InitializeCalls() {
    return initializeCalls;
}
void Analytics::Reset() {
    initializeCalls = 0;
}

} // namespace Sdk
