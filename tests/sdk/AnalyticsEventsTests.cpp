#include "sdk/AnalyticsEvents.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Sdk {
namespace {

TEST(AnalyticsEventJson, NamesEveryEnumeratorAndKeepsFieldOrder) {
    struct Case {
        Event event;
        const char* line;
    };
    const Case cases[] = {
        {ProgressionEvent{ProgressionStatus::Fail, "1"},
         R"({"category":"progression","status":"Fail","progression01":"1"})"},
        {ResourceEvent{ResourceFlow::Sink, "c", -2.5f, "t", "i"},
         R"({"category":"resource","flow":"Sink","currency":"c","amount":-2.5,"itemType":"t","itemId":"i"})"},
        {ResourceEvent{ResourceFlow::Source, "c", 16777216.0f, "t", "i"},
         R"({"category":"resource","flow":"Source","currency":"c","amount":16777216.0,"itemType":"t","itemId":"i"})"},
        {AdEvent{AdAction::Clicked, AdType::Video, "n", "p"},
         R"({"category":"ad","action":"Clicked","adType":"Video","adNetwork":"n","placement":"p"})"},
        {AdEvent{AdAction::FailedShow, AdType::Playable, "n", "p"},
         R"({"category":"ad","action":"FailedShow","adType":"Playable","adNetwork":"n","placement":"p"})"},
        {AdEvent{AdAction::Show, AdType::Interstitial, "n", "p"},
         R"({"category":"ad","action":"Show","adType":"Interstitial","adNetwork":"n","placement":"p"})"},
        {AdEvent{AdAction::RewardReceived, AdType::OfferWall, "n", "p"},
         R"({"category":"ad","action":"RewardReceived","adType":"OfferWall","adNetwork":"n","placement":"p"})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToJsonLine(c.event), c.line);
}

TEST(AnalyticsEventJson, AmountsReadBackAsTheSameFloat) {
    for (float amount : {0.1f, 1.0f / 3.0f, 150.0f, 1e-7f, 3.4e38f, 123456.79f}) {
        const auto json =
            nlohmann::json::parse(ToJsonLine(ResourceEvent{ResourceFlow::Source, "c", amount, "t", "i"}));
        EXPECT_EQ(json["amount"].get<float>(), amount);
    }
}

} // namespace
} // namespace Sdk
