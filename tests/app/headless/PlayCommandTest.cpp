#include "app/headless/PlayCommand.hpp"

#include "HeadlessFixture.hpp"

namespace HeadlessTests {

namespace {

class PlayCommandTest : public HeadlessTest {
protected:
    Headless::PlayRequest Request() {
        Headless::PlayRequest request;
        request.options.contentRoot = FixtureContent();
        return request;
    }
    Played Run(const Headless::PlayRequest& request, const Headless::WindowOpener& opener) {
        std::ostringstream out, err;
        Played played;
        played.code = Headless::Play(request, opener, out, err);
        played.out = out.str();
        played.err = err.str();
        return played;
    }
};

TEST_F(PlayCommandTest, WhenNoWindowOpensItSaysWhyInOneLineAndTheBotPlaysHeadless) {
    int asked = 0;
    const Played played = Run(Request(), [&](const Headless::PlayRequest&, std::ostream&, std::ostream&) {
        ++asked;
        return Headless::WindowResult{false, 0, "no display"};
    });
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(played.code, 0) << played.err;
    const auto lines = played.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "elements: no window can be opened here (no display); playing headless instead");
    EXPECT_EQ(lines[1].rfind("elements play --headless: seed 1, 1 round trip,", 0), 0u);
    EXPECT_EQ(lines.back(), "played 1 round trip: 1 victory, 0 defeats; 0 engine errors");
}

TEST_F(PlayCommandTest, ABuildWithoutAWindowSaysSoAndPlaysHeadless) {
    Headless::PlayRequest request = Request();
    request.options.roundTripLimit = 1;
    const Played played = Run(request, {});
    EXPECT_EQ(played.Lines().at(0), "elements: this build has no window; playing headless instead");
    EXPECT_EQ(played.code, 1) << "the headless run's own outcome: its round trip ran out of time";
}

TEST_F(PlayCommandTest, AnOpenedWindowIsTheWholePlay) {
    Headless::PlayRequest request = Request();
    request.windowPlayer = Headless::WindowPlayer::Bot;
    request.options.maxFrames = 600;
    std::optional<Headless::PlayRequest> seen;
    const Played played =
        Run(request, [&](const Headless::PlayRequest& asked, std::ostream& out, std::ostream&) {
            seen = asked;
            out << "window\n";
            return Headless::WindowResult{true, 7, ""};
        });
    EXPECT_EQ(played.code, 7);
    EXPECT_EQ(played.out, "window\n");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->windowPlayer, Headless::WindowPlayer::Bot);
    EXPECT_EQ(seen->options.maxFrames, 600);
    EXPECT_FALSE(Saved()) << "nothing was played headless";
}

TEST_F(PlayCommandTest, HeadlessNeverAsksForAWindow) {
    Headless::PlayRequest request = Request();
    request.display = Headless::Display::Headless;
    request.options.roundTripLimit = 1;
    bool asked = false;
    const Played played = Run(request, [&](const Headless::PlayRequest&, std::ostream&, std::ostream&) {
        asked = true;
        return Headless::WindowResult{true, 0, ""};
    });
    EXPECT_FALSE(asked);
    EXPECT_EQ(played.Lines().at(0).rfind("elements play --headless: ", 0), 0u);
}

} // namespace

} // namespace HeadlessTests
