#pragma once

#include "engine/core/Log.hpp"
#include "game/analytics/ProviderLogLine.hpp"
#include "game/data/ElementTypes.hpp"

#include <string>
#include <string_view>

namespace Tessivar::Analytics {

/// The game's analytics events: each operation hands one event to the analytics service and writes one
/// information line "GAAnalyticsProvider: <operation>()" to the engine log. No state; main thread only.
class AnalyticsHelper {
public:
    /// A dungeon starts; `level` is its 0-based row in the dungeon table.
    static void StartLevel(int level);
    /// A dungeon was won; `level` is the row just won, before the profile moves on.
    static void CompleteLevel(int level);
    /// The hero died for good in the dungeon of row `level`.
    static void FailLevel(int level);
    /// An element upgrade was confirmed at `price` coins; `element` is the kind's name ("Fire").
    static void UpgradeElement(int price, std::string_view element);
    /// The same, naming the element kind by its enumerator.
    static void UpgradeElement(int price, Configs::EElementType element);
    /// The reward of a rewarded video at `placement` was received (the game has no caller).
    static void AdView(std::string_view placement);

private:
    /// Writes the provider log line for `operation` (the calling operation's own name) with `args`.
    template <class... Args> static void Log(std::string_view operation, const Args&... args) {
        Engine::Log::Info(ProviderLogLine(operation, args...));
    }
};

} // namespace Tessivar::Analytics
