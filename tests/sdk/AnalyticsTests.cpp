#include "tests/sdk/AnalyticsTestSupport.hpp"

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

namespace Sdk {
namespace {

using Testing::AnalyticsRun;
using Testing::ReadLines;
namespace fs = std::filesystem;

struct EventCase {
    const char* name;
    std::function<void()> send;
    Event expected;
    std::string expectedLine;
};

void PrintTo(const EventCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<EventCase>& EventCases() {
    static const std::vector<EventCase> cases = {
        {"ProgressionStart", [] { Analytics::AddProgressionEvent(ProgressionStatus::Start, "0"); },
         ProgressionEvent{ProgressionStatus::Start, "0"},
         R"({"category":"progression","status":"Start","progression01":"0"})"},
        {"ProgressionComplete", [] { Analytics::AddProgressionEvent(ProgressionStatus::Complete, "12"); },
         ProgressionEvent{ProgressionStatus::Complete, "12"},
         R"({"category":"progression","status":"Complete","progression01":"12"})"},
        {"ProgressionFailWithQuotesAndBreaks",
         [] { Analytics::AddProgressionEvent(ProgressionStatus::Fail, "a \"b\"\n"); },
         ProgressionEvent{ProgressionStatus::Fail, "a \"b\"\n"},
         R"({"category":"progression","status":"Fail","progression01":"a \"b\"\n"})"},
        {"ResourceSourceWholeAmount",
         [] { Analytics::AddResourceEvent(ResourceFlow::Source, "coins", 150.0f, "Upgrade", "Water"); },
         ResourceEvent{ResourceFlow::Source, "coins", 150.0f, "Upgrade", "Water"},
         R"({"category":"resource","flow":"Source","currency":"coins","amount":150.0,"itemType":"Upgrade","itemId":"Water"})"},
        {"ResourceSinkFractionKeepsShortestDigits",
         [] { Analytics::AddResourceEvent(ResourceFlow::Sink, "gems", 0.1f, "Shop", "Hat"); },
         ResourceEvent{ResourceFlow::Sink, "gems", 0.1f, "Shop", "Hat"},
         R"({"category":"resource","flow":"Sink","currency":"gems","amount":0.1,"itemType":"Shop","itemId":"Hat"})"},
        {"AdRewardReceived",
         [] { Analytics::AddAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "Applovin", "shop"); },
         AdEvent{AdAction::RewardReceived, AdType::RewardedVideo, "Applovin", "shop"},
         R"({"category":"ad","action":"RewardReceived","adType":"RewardedVideo","adNetwork":"Applovin","placement":"shop"})"},
        {"AdShowEmptyPlacement", [] { Analytics::AddAdEvent(AdAction::Show, AdType::Banner, "Net", ""); },
         AdEvent{AdAction::Show, AdType::Banner, "Net", ""},
         R"({"category":"ad","action":"Show","adType":"Banner","adNetwork":"Net","placement":""})"},
    };
    return cases;
}

class AnalyticsEventRecord : public AnalyticsRun, public testing::WithParamInterface<EventCase> {};

TEST_P(AnalyticsEventRecord, IsKeptInMemoryAndAppendedAsOneJsonLine) {
    Analytics::Initialize();
    GetParam().send();

    EXPECT_EQ(Analytics::Events(), std::vector<Event>{GetParam().expected});
    EXPECT_EQ(FileLines(), std::vector<std::string>{GetParam().expectedLine});
    EXPECT_TRUE(Warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnalyticsEventRecord, testing::ValuesIn(EventCases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

class AnalyticsBeforeInitialisation : public AnalyticsRun, public testing::WithParamInterface<EventCase> {};

TEST_P(AnalyticsBeforeInitialisation, DropsTheEventWithAWarning) {
    GetParam().send();

    EXPECT_TRUE(Analytics::Events().empty());
    EXPECT_FALSE(fs::exists(dataFolder.Path() / Analytics::EventsFileName));
    const std::string category = CategoryOf(GetParam().expected);
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{"Analytics: " + category + " event dropped: not initialised"});

    // The same event after the start is delivered.
    Analytics::Initialize();
    GetParam().send();
    EXPECT_EQ(Analytics::Events(), std::vector<Event>{GetParam().expected});
    EXPECT_EQ(FileLines(), std::vector<std::string>{GetParam().expectedLine});
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnalyticsBeforeInitialisation, testing::ValuesIn(EventCases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

using AnalyticsService = AnalyticsRun;

TEST_F(AnalyticsService, InitialisesOnceAndSaysSoOnce) {
    EXPECT_FALSE(Analytics::IsInitialized());
    for (int call = 1; call <= 3; ++call) {
        Analytics::Initialize();
        EXPECT_TRUE(Analytics::IsInitialized());
        EXPECT_EQ(Analytics::InitializeCalls(), call);
    }
    EXPECT_EQ(Infos(), std::vector<std::string>{"Analytics: initialised"});

    Analytics::Reset();
    EXPECT_FALSE(Analytics::IsInitialized());
    EXPECT_EQ(Analytics::InitializeCalls(), 0);
}

TEST_F(AnalyticsService, AppendsEveryEventInOrderAfterEarlierRuns) {
    const auto path = dataFolder.Path() / Analytics::EventsFileName;
    Analytics::Initialize();
    for (const auto& c : EventCases())
        c.send();
    // A new run of the game keeps the file and adds to it.
    Analytics::Reset();
    Analytics::Initialize();
    EventCases().front().send();

    std::vector<std::string> expected;
    for (const auto& c : EventCases())
        expected.push_back(c.expectedLine);
    expected.push_back(EventCases().front().expectedLine);
    EXPECT_EQ(ReadLines(path), expected);
    EXPECT_EQ(Analytics::Events(), std::vector<Event>{EventCases().front().expected});
    for (const auto& line : ReadLines(path))
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

TEST_F(AnalyticsService, WritesToTheDataFolderChosenAtTheTimeOfTheEvent) {
    Analytics::Initialize();
    {
        Engine::ScopedDataFolder other;
        Analytics::AddProgressionEvent(ProgressionStatus::Start, "3");
        EXPECT_EQ(Analytics::EventsFilePath(), other.Path() / Analytics::EventsFileName);
        EXPECT_EQ(ReadLines(other.Path() / Analytics::EventsFileName).size(), 1u);
    }
    EXPECT_TRUE(FileLines().empty());
    Analytics::AddProgressionEvent(ProgressionStatus::Start, "4");
    EXPECT_EQ(FileLines(),
              std::vector<std::string>{R"({"category":"progression","status":"Start","progression01":"4"})"});
}

TEST_F(AnalyticsService, AFailedWriteIsAWarningAndTheEventStaysInMemory) {
    fs::create_directory(dataFolder.Path() / Analytics::EventsFileName);
    Analytics::Initialize();

    EXPECT_NO_THROW(Analytics::AddProgressionEvent(ProgressionStatus::Fail, "2"));
    EXPECT_NO_THROW(Analytics::AddResourceEvent(ResourceFlow::Source, "coins", 5.0f, "Upgrade", "Ice"));

    ASSERT_EQ(Warnings().size(), 2u);
    EXPECT_EQ(Warnings()[0].rfind("Analytics: progression event not written: ", 0), 0u) << Warnings()[0];
    EXPECT_EQ(Warnings()[1].rfind("Analytics: resource event not written: ", 0), 0u) << Warnings()[1];
    EXPECT_NE(Warnings()[0].find((dataFolder.Path() / Analytics::EventsFileName).string()),
              std::string::npos);
    EXPECT_EQ(Analytics::Events().size(), 2u);
}

TEST_F(AnalyticsService, DropsAmountsThatAreNotFiniteNumbers) {
    Analytics::Initialize();
    for (float amount : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()}) {
        log.Clear();
        Analytics::AddResourceEvent(ResourceFlow::Source, "coins", amount, "Upgrade", "Fire");
        EXPECT_EQ(
            Warnings(),
            std::vector<std::string>{"Analytics: resource event dropped: amount is not a finite number"})
            << amount;
    }
    EXPECT_TRUE(Analytics::Events().empty());
    EXPECT_TRUE(FileLines().empty());
}

TEST_F(AnalyticsService, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    Analytics::Initialize();
    const std::string broken = "Wa\xff\xfeter";
    ASSERT_NO_THROW(Analytics::AddResourceEvent(ResourceFlow::Source, "coins", 1.0f, "Upgrade", broken));

    ASSERT_EQ(FileLines().size(), 1u);
    const auto json = nlohmann::json::parse(FileLines()[0]);
    EXPECT_EQ(json["itemId"], "Wa\xEF\xBF\xBD\xEF\xBF\xBDter");
    // The run's own record keeps what the game handed over.
    EXPECT_EQ(std::get<ResourceEvent>(Analytics::Events().at(0)).itemId, broken);
}

} // namespace
} // namespace Sdk
