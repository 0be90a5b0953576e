#include "game/analytics/AnalyticsHelper.hpp"

#include "game/analytics/ElementName.hpp"
#include "sdk/Analytics.hpp"

#include <string>

namespace Tessivar::Analytics {

// Arguments are passed on unchecked, and whatever the service does with an event (it may drop one before
// it is initialised) is its own business: the log line is written either way.

void AnalyticsHelper::StartLevel(int level) {
    Sdk::Analytics::AddProgressionEvent(Sdk::ProgressionStatus::Start, std::to_string(level));
    Log("StartLevel");
}

void AnalyticsHelper::CompleteLevel(int level) {
    Sdk::Analytics::AddProgressionEvent(Sdk::ProgressionStatus::Complete, std::to_string(level));
    Log("CompleteLevel");
}

void AnalyticsHelper::FailLevel(int level) {
    Sdk::Analytics::AddProgressionEvent(Sdk::ProgressionStatus::Fail, std::to_string(level));
    Log("FailLevel");
}

void AnalyticsHelper::UpgradeElement(int price, std::string_view element) {
    Sdk::Analytics::AddResourceEvent(Sdk::ResourceFlow::Source, "coins", static_cast<float>(price), "Upgrade",
                                     element);
    Log("UpgradeElement");
}

void AnalyticsHelper::UpgradeElement(int price, Configs::EElementType element) {
    UpgradeElement(price, ElementName(element));
}

void AnalyticsHelper::AdView(std::string_view placement) {
    Sdk::Analytics::AddAdEvent(Sdk::AdAction::RewardReceived, Sdk::AdType::RewardedVideo, "Applovin",
                               placement);
    Log("AdView");
}

} // namespace Tessivar::Analytics
