#include "game/analytics/AnalyticsHelper.hpp"
#include "game/analytics/MethodName.hpp"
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

TEST(BareMethodName, DropsEverythingButTheName) {
    struct Case {
        const char* signature;
        const char* name;
    };
    const Case cases[] = {
        {"static void Tessivar::Analytics::AnalyticsHelper::StartLevel(int)", "StartLevel"},
        {"void Probe()", "Probe"},
        {"Probe", "Probe"},
        {"int Ns::Shape::Area(int, std::vector<int>) const", "Area"},
        {"std::map<int, std::basic_string<char> > Ns::Make(const std::pair<int, int>&)", "Make"},
        {"void Ns::Holder<T>::Run(T) [with T = std::array<int, 3>]", "Run"},
        {"void Ns::Holder<int>::Run(T) [T = int]", "Run"},
        {"void Ns::Apply<int>(int)", "Apply"},
        {"void Ns::Call(std::function<void(int)>, int (*)(char))", "Call"},
        {"auto Ns::Wrap<3>::Get() const noexcept", "Get"},
        {"virtual void Suite_Case_Test::TestBody()", "TestBody"},
        {"Ns::Box& Ns::Box::operator=(const Ns::Box&) &", "operator="},
        {"bool Ns::operator<(const Ns::A&, const Ns::A&)", "operator<"},
        {"std::ostream& Ns::operator<<(std::ostream&, const Ns::A&)", "operator<<"},
        {"auto Ns::L::operator()(int) const", "operator()"},
        {"Ns::X::operator bool() const", "operator bool"},
        {"int Ns::operatorish(int)", "operatorish"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BareMethodName(c.signature), c.name) << c.signature;
}

std::string AskFromAFreeFunction() {
    return AnalyticsHelper::GetCallerMethodName();
}

struct Asker {
    std::string AskFromAMember() const { return AnalyticsHelper::GetCallerMethodName(); }
    static std::string AskFromAStaticMember() { return AnalyticsHelper::GetCallerMethodName(); }
};

TEST(GetCallerMethodName, IsTheNameOfTheMethodItIsCalledFrom) {
    EXPECT_EQ(AskFromAFreeFunction(), "AskFromAFreeFunction");
    EXPECT_EQ(Asker().AskFromAMember(), "AskFromAMember");
    EXPECT_EQ(Asker::AskFromAStaticMember(), "AskFromAStaticMember");
    EXPECT_EQ(AnalyticsHelper::GetCallerMethodName(), "TestBody");
}

} // namespace
} // namespace Tessivar::Analytics
