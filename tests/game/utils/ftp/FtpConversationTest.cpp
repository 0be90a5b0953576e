#include "game/utils/ftp/FtpConversation.hpp"

#include "game/utils/ftp/FtpStatusCode.hpp"
#include "game/utils/web/StallWatch.hpp"

#include <gtest/gtest.h>

using namespace Tessivar::Utils;

namespace {

TEST(FtpConversationTest, RepliesArePairedWithTheCommandsTheyAnswerInOrder) {
    FtpConversation talk;
    talk.Received("220 Welcome.\r\n");
    talk.Sent("USER tester\r\n");
    talk.Received("331 Send password.\r\n");
    talk.Sent("PASS secret\r\n");
    talk.Received("230 In.\r\n");
    talk.Sent("NLST d\r\n");
    talk.Received("125 Already open.\r\n226 Done.\r\n");
    talk.Sent("QUIT\r\n");
    talk.Received("221 Bye.\r\n");

    const auto& exchanges = talk.Exchanges();
    ASSERT_EQ(exchanges.size(), 5u);
    EXPECT_EQ(exchanges[0].command, "");
    EXPECT_EQ(exchanges[0].final, (FtpReply{220, "Welcome."}));
    EXPECT_EQ(exchanges[2].command, "PASS ***") << "a password is never kept";
    const FtpExchange* nlst = talk.Last("nlst");
    ASSERT_NE(nlst, nullptr);
    EXPECT_EQ(nlst->preliminary, std::vector<FtpReply>{(FtpReply{125, "Already open."})});
    EXPECT_EQ(nlst->final, (FtpReply{226, "Done."}));
    EXPECT_EQ(talk.LastReply(), (FtpReply{221, "Bye."}));
    EXPECT_EQ(talk.Last("MKD"), nullptr);
}

TEST(FtpConversationTest, RepliesSplitAnywhereAndMultiLineRepliesAreJoined) {
    const std::string stream =
        "230-Welcome\r\n  to the\r\n230-test server\r\n230 Logged in.\r\n257 \"/a\" made.\r\n";
    for (std::size_t piece = 1; piece <= stream.size(); ++piece) {
        SCOPED_TRACE(piece);
        FtpConversation talk;
        talk.Sent("PASS x\r\nMKD a\r\n");
        for (std::size_t at = 0; at < stream.size(); at += piece)
            talk.Received(std::string_view(stream).substr(at, piece));
        ASSERT_EQ(talk.Exchanges().size(), 2u);
        EXPECT_EQ(talk.Exchanges()[0].final, (FtpReply{230, "Welcome   to the 230-test server Logged in."}));
        EXPECT_EQ(talk.Exchanges()[1].final, (FtpReply{257, "\"/a\" made."}));
    }
}

TEST(FtpConversationTest, AnUnfinishedLineIsNoReplyYet) {
    FtpConversation talk;
    talk.Sent("QUIT\r\n");
    talk.Received("221 By");
    EXPECT_FALSE(talk.LastReply());
    talk.Received("e.\n");
    EXPECT_EQ(talk.LastReply(), (FtpReply{221, "Bye."}));
}

TEST(FtpStatusNameTest, CodesAreNamedByTheStandardEnumerationAndOthersByNumber) {
    const std::pair<int, const char*> cases[] = {{125, "DataAlreadyOpen"},
                                                 {150, "OpeningData"},
                                                 {221, "ClosingControl"},
                                                 {226, "ClosingData"},
                                                 {257, "PathnameCreated"},
                                                 {450, "ActionNotTakenFileUnavailableOrBusy"},
                                                 {550, "ActionNotTakenFileUnavailable"},
                                                 {553, "ActionNotTakenFilenameNotAllowed"},
                                                 {229, "229"},
                                                 {999, "999"}};
    for (const auto& [code, name] : cases)
        EXPECT_EQ(FtpStatusName(code), name) << code;
}

TEST(StallWatchTest, OnlyTimeWithoutAnyByteMovingCountsTowardsTheLimit) {
    struct Step {
        double now;
        std::int64_t bytes;
        bool stalled;
    };
    const Step steps[] = {
        {0, 0, false},    {299, 0, false},  {300, 0, true},  // no progress from the start for 300 s
        {301, 10, false}, {600, 10, false}, {601, 10, true}, // the clock restarts at each change
        {602, 11, false},
    };
    StallWatch watch(300);
    for (const auto& step : steps)
        EXPECT_EQ(watch.Stalled(step.now, step.bytes), step.stalled) << "at " << step.now;
}

} // namespace
