#include "sdk/Analytics.hpp"

#include "engine/core/Log.hpp"
#include "engine/system/Folders.hpp"
#include "sdk/AppendLine.hpp"

#include <cmath>
#include <exception>
#include <string>

namespace Sdk {

namespace {

int initializeCalls = 0;
std::vector<Event> events;

void Persist(const Event& event) {
    try {
        AppendLine(Analytics::EventsFilePath(), ToJsonLine(event));
    } catch (const std::exception& error) {
        // Losing the record of one event must never stop the game.
        Engine::Log::Warning(std::string("Analytics: ") + CategoryOf(event) +
                             " event not written: " + error.what());
    }
}

// Like a real service, an event sent before the start is not delivered anywhere.
void Accept(Event event) {
    if (!Analytics::IsInitialized()) {
        Engine::Log::Warning(std::string("Analytics: ") + CategoryOf(event) +
                             " event dropped: not initialised");
        return;
    }
    events.push_back(std::move(event));
    Persist(events.back());
}

} // namespace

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

void Analytics::AddProgressionEvent(ProgressionStatus status, std::string_view progression01) {
    Accept(ProgressionEvent{status, std::string(progression01)});
}

void Analytics::AddResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                                 std::string_view itemType, std::string_view itemId) {
    // JSON has no words for infinities or NaN; such an amount cannot be a real resource change.
    if (!std::isfinite(amount)) {
        Engine::Log::Warning("Analytics: resource event dropped: amount is not a finite number");
        return;
    }
    Accept(ResourceEvent{flow, std::string(currency), amount, std::string(itemType), std::string(itemId)});
}

void Analytics::AddAdEvent(AdAction action, AdType adType, std::string_view adNetwork,
                           std::string_view placement) {
    Accept(AdEvent{action, adType, std::string(adNetwork), std::string(placement)});
}

const std::vector<Event>& Analytics::Events() {
    return events;
}

std::filesystem::path Analytics::EventsFilePath() {
    return Engine::Folders::PersistentDataPath() / EventsFileName;
}

void Analytics::Reset() {
    initializeCalls = 0;
    events.clear();
}

} // namespace Sdk
