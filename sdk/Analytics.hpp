#pragma once

#include "sdk/AnalyticsEvents.hpp"

#include <filesystem>
#include <string_view>
#include <vector>

namespace Sdk {

/// The analytics service's stand-in. Nothing leaves the device: each accepted event is kept in memory for
/// the run and appended as one JSON line to the events file in the persistent data folder. Main thread only.
class Analytics {
public:
    /// The events file's name inside the persistent data folder.
    static constexpr std::string_view EventsFileName = "analytics.jsonl";

    /// Starts the service for this run; later calls do nothing more.
    static void Initialize();
    /// Whether Initialize was called in this run.
    static bool IsInitialized();
    /// How many times the game asked for initialisation in this run (tests watch the start-up).
    static int InitializeCalls();

    /// Reports a step of progression with its first progression level.
    static void AddProgressionEvent(ProgressionStatus status, std::string_view progression01);
    /// Reports a gain or expense of `amount` of `currency` for the item `itemType`/`itemId`.
    static void AddResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                                 std::string_view itemType, std::string_view itemId);
    /// Reports what happened with an advertisement of `adNetwork` at `placement`.
    static void AddAdEvent(AdAction action, AdType adType, std::string_view adNetwork,
                           std::string_view placement);

    /// The events accepted in this run, oldest first.
    static const std::vector<Event>& Events();
    /// Where the events file lives now; throws Engine::FileError when the data folder cannot be made.
    static std::filesystem::path EventsFilePath();

    /// Back to a fresh run: not initialised, no events in memory. The events file is left as it is (tests).
    static void Reset();
};

} // namespace Sdk
