#include "engine/core/Log.hpp"
#include "sdk/Attribution.hpp"

#include <gtest/gtest.h>

namespace Sdk {
namespace {

TEST(AttributionInstance, IsOnePerApiKey) {
    auto& first = Attribution::Instance("INSTANCEKEYAAAAAAAAAAAAAAAAAAAA1");
    auto& again = Attribution::Instance("INSTANCEKEYAAAAAAAAAAAAAAAAAAAA1");
    auto& other = Attribution::Instance("INSTANCEKEYAAAAAAAAAAAAAAAAAAAA2");
    EXPECT_EQ(&first, &again);
    EXPECT_NE(&first, &other);

    const int firstBefore = first.Connections();
    const int otherBefore = other.Connections();
    Engine::CaptureLog quiet;
    again.Connect();
    again.Connect();
    EXPECT_EQ(first.Connections(), firstBefore + 2);
    EXPECT_EQ(other.Connections(), otherBefore);
}

TEST(AttributionConnect, LogsOneLineThatNeverHoldsTheWholeKey) {
    struct Case {
        const char* key;
        const char* line;
    };
    const Case cases[] = {
        {"K7Q2M9X4B1N8C3V6Z5L0P2R7T4Y9W1E6", "Attribution: connect (key ...W1E6)"},
        {"NINECHARS", "Attribution: connect (key ...HARS)"},
        {"EIGHTCHR", "Attribution: connect (key ...)"},
        {"ABCD", "Attribution: connect (key ...)"},
        {"", "Attribution: connect (key ...)"},
    };
    for (const auto& c : cases) {
        Engine::CaptureLog log;
        Attribution::Instance(c.key).Connect();
        ASSERT_EQ(log.Lines().size(), 1u) << c.key;
        EXPECT_EQ(log.Lines()[0], (Engine::LogLine{Engine::LogLevel::Info, c.line}));
    }
}

} // namespace
} // namespace Sdk
