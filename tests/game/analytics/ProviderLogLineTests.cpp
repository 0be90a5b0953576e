#include "game/analytics/AnalyticsHelper.hpp"
#include "game/analytics/ProviderLogLine.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace Tessivar::Analytics {
namespace {

using Configs::EElementType;

TEST(ProviderLogLine, JoinsTheArgumentsBetweenSpacesInsideTheParentheses) {
    struct Case {
        const char* name;
        std::function<std::string()> build;
        const char* line;
    };
    const std::string same = "x";
    const Case cases[] = {
        {"none", [] { return ProviderLogLine("StartLevel"); }, "GAAnalyticsProvider: StartLevel()"},
        {"one number", [] { return ProviderLogLine("CompleteLevel", 7); },
         "GAAnalyticsProvider: CompleteLevel( 7 )"},
        {"mixed", [] { return ProviderLogLine("Op", 7, "a", 2.5, true); },
         "GAAnalyticsProvider: Op( 7, a, 2.5, true )"},
        {"one empty", [] { return ProviderLogLine("Op", nullptr); }, "GAAnalyticsProvider: Op(  )"},
        {"two empty", [] { return ProviderLogLine("Op", nullptr, std::optional<int>()); },
         "GAAnalyticsProvider: Op( ,  )"},
        {"the same value twice", [&] { return ProviderLogLine("Op", same, same); },
         "GAAnalyticsProvider: Op( x, x )"},
        {"enumerator and optional",
         [] { return ProviderLogLine("Op", EElementType::Water, std::optional<int>(3)); },
         "GAAnalyticsProvider: Op( Water, 3 )"},
        {"empty text in the middle", [] { return ProviderLogLine("Op", 1, "", 2); },
         "GAAnalyticsProvider: Op( 1, , 2 )"},
        {"null text", [] { return ProviderLogLine("Op", static_cast<const char*>(nullptr)); },
         "GAAnalyticsProvider: Op(  )"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.build(), c.line) << c.name;
}

} // namespace
} // namespace Tessivar::Analytics
