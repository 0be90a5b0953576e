#pragma once

namespace Sdk {

/// The analytics service's stand-in. Nothing leaves the device.
class Analytics {
public:
    /// Starts the service for this run; later calls do nothing more.
    static void Initialize();
    static bool IsInitialized();
    /// How many times the game asked for initialisation in this run (tests watch the start-up).
    static int InitializeCalls();
    /// Back to a fresh run (tests).
    static void Reset();
};

} // namespace Sdk
