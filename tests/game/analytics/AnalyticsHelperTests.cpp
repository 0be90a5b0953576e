#include "game/analytics/AnalyticsHelper.hpp"
#include "tests/sdk/AnalyticsTestSupport.hpp"

#include <climits>
#include <functional>
#include <nlohmann/json.hpp>

namespace Tessivar::Analytics {
namespace {

using Configs::EElementType;
using Sdk::Testing::AnalyticsRun;
namespace fs = std::filesystem;

struct OperationCase {
    const char* name;
    std::function<void()> send;
    Sdk::Event event;
    std::string jsonLine;
    std::string logLine;
};

void PrintTo(const OperationCase& c, std::ostream* out) {
    *out << c.name;
}

Sdk::ProgressionEvent Progression(Sdk::ProgressionStatus status, const char* level) {
    return {status, level};
}
Sdk::ResourceEvent Upgrade(float price, const char* element) {
    return {Sdk::ResourceFlow::Source, "coins", price, "Upgrade", element};
}

const std::vector<OperationCase>& OperationCases() {
    using Sdk::ProgressionStatus;
    static const std::vector<OperationCase> cases = {
        {"StartOfTheFirstDungeon", [] { AnalyticsHelper::StartLevel(0); },
         Progression(ProgressionStatus::Start, "0"),
         R"({"category":"progression","status":"Start","progression01":"0"})",
         "GAAnalyticsProvider: StartLevel()"},
        {"StartOfTheSecondDungeon", [] { AnalyticsHelper::StartLevel(1); },
         Progression(ProgressionStatus::Start, "1"),
         R"({"category":"progression","status":"Start","progression01":"1"})",
         "GAAnalyticsProvider: StartLevel()"},
        {"CompleteOfTheFirstDungeon", [] { AnalyticsHelper::CompleteLevel(0); },
         Progression(ProgressionStatus::Complete, "0"),
         R"({"category":"progression","status":"Complete","progression01":"0"})",
         "GAAnalyticsProvider: CompleteLevel()"},
        {"FailInATwoDigitDungeon", [] { AnalyticsHelper::FailLevel(12); },
         Progression(ProgressionStatus::Fail, "12"),
         R"({"category":"progression","status":"Fail","progression01":"12"})",
         "GAAnalyticsProvider: FailLevel()"},
        {"UpgradeOfWaterByName", [] { AnalyticsHelper::UpgradeElement(150, "Water"); },
         Upgrade(150.0f, "Water"),
         R"({"category":"resource","flow":"Source","currency":"coins","amount":150.0,"itemType":"Upgrade","itemId":"Water"})",
         "GAAnalyticsProvider: UpgradeElement()"},
        {"UpgradeOfWaterByKind", [] { AnalyticsHelper::UpgradeElement(150, EElementType::Water); },
         Upgrade(150.0f, "Water"),
         R"({"category":"resource","flow":"Source","currency":"coins","amount":150.0,"itemType":"Upgrade","itemId":"Water"})",
         "GAAnalyticsProvider: UpgradeElement()"},
        {"UpgradeOfRainbowByKind", [] { AnalyticsHelper::UpgradeElement(2000, EElementType::Rainbow); },
         Upgrade(2000.0f, "Rainbow"),
         R"({"category":"resource","flow":"Source","currency":"coins","amount":2000.0,"itemType":"Upgrade","itemId":"Rainbow"})",
         "GAAnalyticsProvider: UpgradeElement()"},
        {"AdView", [] { AnalyticsHelper::AdView("revive"); },
         Sdk::AdEvent{Sdk::AdAction::RewardReceived, Sdk::AdType::RewardedVideo, "Applovin", "revive"},
         R"({"category":"ad","action":"RewardReceived","adType":"RewardedVideo","adNetwork":"Applovin","placement":"revive"})",
         "GAAnalyticsProvider: AdView()"},
    };
    return cases;
}

// Notes, for every log line, how many events the service had accepted when it was written.
class EventCountAtEachLine final : public Engine::LogSink {
public:
    EventCountAtEachLine() : previous(Engine::Log::SetSink(this)) {}
    ~EventCountAtEachLine() override { Engine::Log::SetSink(previous); }
    void Write(Engine::LogLevel, std::string_view message) override {
        seen.emplace_back(std::string(message), Sdk::Analytics::Events().size());
    }
    std::vector<std::pair<std::string, std::size_t>> seen;

private:
    Engine::LogSink* previous;
};

class AnalyticsOperation : public AnalyticsRun, public testing::WithParamInterface<OperationCase> {};

TEST_P(AnalyticsOperation, SendsItsEventAndLogsOneLine) {
    Sdk::Analytics::Initialize();
    log.Clear();

    GetParam().send();

    EXPECT_EQ(Sdk::Analytics::Events(), std::vector<Sdk::Event>{GetParam().event});
    EXPECT_EQ(FileLines(), std::vector<std::string>{GetParam().jsonLine});
    EXPECT_EQ(log.Lines(), (std::vector<Engine::LogLine>{{Engine::LogLevel::Info, GetParam().logLine}}));
}

TEST_P(AnalyticsOperation, HandsTheEventOverBeforeLogging) {
    Sdk::Analytics::Initialize();
    EventCountAtEachLine sink;

    GetParam().send();

    using Seen = std::vector<std::pair<std::string, std::size_t>>;
    EXPECT_EQ(sink.seen, (Seen{{GetParam().logLine, 1u}}));
}

TEST_P(AnalyticsOperation, BeforeTheServiceStartsStillLogsAndDoesNotFail) {
    ASSERT_NO_THROW(GetParam().send());

    EXPECT_TRUE(Sdk::Analytics::Events().empty());
    EXPECT_FALSE(fs::exists(dataFolder.Path() / Sdk::Analytics::EventsFileName));
    // The service's own warning comes first, since the event is handed over before the line is written.
    const std::string warning =
        std::string("Analytics: ") + Sdk::CategoryOf(GetParam().event) + " event dropped: not initialised";
    EXPECT_EQ(log.Lines(), (std::vector<Engine::LogLine>{{Engine::LogLevel::Warning, warning},
                                                         {Engine::LogLevel::Info, GetParam().logLine}}));
}

INSTANTIATE_TEST_SUITE_P(Operations, AnalyticsOperation, testing::ValuesIn(OperationCases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

using AnalyticsLevels = AnalyticsRun;

TEST_F(AnalyticsLevels, EveryProgressionCarriesTheLevelAsADecimalInteger) {
    struct Case {
        int level;
        const char* text;
    };
    const Case cases[] = {{0, "0"},
                          {1, "1"},
                          {9, "9"},
                          {10, "10"},
                          {-1, "-1"},
                          {INT_MAX, "2147483647"},
                          {INT_MIN, "-2147483648"}};
    const std::pair<void (*)(int), Sdk::ProgressionStatus> operations[] = {
        {&AnalyticsHelper::StartLevel, Sdk::ProgressionStatus::Start},
        {&AnalyticsHelper::CompleteLevel, Sdk::ProgressionStatus::Complete},
        {&AnalyticsHelper::FailLevel, Sdk::ProgressionStatus::Fail},
    };
    Sdk::Analytics::Initialize();
    std::vector<Sdk::Event> expected;
    for (const auto& c : cases)
        for (const auto& [operation, status] : operations) {
            operation(c.level);
            expected.push_back(Sdk::ProgressionEvent{status, c.text});
        }
    EXPECT_EQ(Sdk::Analytics::Events(), expected);
    ASSERT_EQ(FileLines().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(nlohmann::json::parse(FileLines()[i])["progression01"],
                  std::get<Sdk::ProgressionEvent>(expected[i]).progression01);
}

TEST_F(AnalyticsLevels, ARunOfDungeonsIsRecordedInTheOrderPlayed) {
    // Win the first dungeon, start the next; win the last of three, start again at the first.
    Sdk::Analytics::Initialize();
    AnalyticsHelper::StartLevel(0);
    AnalyticsHelper::CompleteLevel(0);
    AnalyticsHelper::StartLevel(1);
    AnalyticsHelper::FailLevel(1);
    AnalyticsHelper::StartLevel(2);
    AnalyticsHelper::CompleteLevel(2);
    AnalyticsHelper::StartLevel(0);

    std::vector<std::string> words;
    for (const auto& line : FileLines()) {
        const auto json = nlohmann::json::parse(line);
        words.push_back(json["status"].get<std::string>() + " " + json["progression01"].get<std::string>());
    }
    EXPECT_EQ(words, (std::vector<std::string>{"Start 0", "Complete 0", "Start 1", "Fail 1", "Start 2",
                                               "Complete 2", "Start 0"}));
}

using AnalyticsUpgradePrice = AnalyticsRun;

TEST_F(AnalyticsUpgradePrice, IsSentAsA32BitFloat) {
    // Above 2^24 a float cannot hold every integer: the price is rounded the way the conversion rounds.
    const std::pair<int, float> cases[] = {{150, 150.0f},           {0, 0.0f},
                                           {-20, -20.0f},           {16777216, 16777216.0f},
                                           {16777217, 16777216.0f}, {INT_MAX, 2147483648.0f}};
    Sdk::Analytics::Initialize();
    for (const auto& [price, amount] : cases)
        AnalyticsHelper::UpgradeElement(price, EElementType::Fire);

    ASSERT_EQ(Sdk::Analytics::Events().size(), std::size(cases));
    ASSERT_EQ(FileLines().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(std::get<Sdk::ResourceEvent>(Sdk::Analytics::Events()[i]).amount, cases[i].second)
            << cases[i].first;
        EXPECT_EQ(nlohmann::json::parse(FileLines()[i])["amount"].get<float>(), cases[i].second)
            << cases[i].first;
    }
}

} // namespace
} // namespace Tessivar::Analytics
