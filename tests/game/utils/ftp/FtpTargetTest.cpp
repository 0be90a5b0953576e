#include "game/utils/ftp/FtpTarget.hpp"

#include "game/utils/web/WebErrors.hpp"

#include <gtest/gtest.h>

using namespace Tessivar::Utils;

namespace {

struct TargetCase {
    const char* url;
    const char* cleanUrl;
    const char* parentUrl;
    const char* name;
    bool folderForm;
};

TEST(FtpTargetTest, AnAddressIsSplitIntoItsFolderAndItsDecodedLastSegment) {
    const TargetCase cases[] = {
        {"ftp://h/a/b.txt", "ftp://h/a/b.txt", "ftp://h/a/", "b.txt", false},
        {"ftp://h/a/b/", "ftp://h/a/b/", "ftp://h/a/", "b", true},
        {"ftp://h/top", "ftp://h/top", "ftp://h/", "top", false},
        {"ftp://h/", "ftp://h/", "", "", true},
        {"ftp://h", "ftp://h/", "", "", true},
        {"FTP://h:2121/my%20dir/x%3Fy", "ftp://h:2121/my%20dir/x%3Fy", "ftp://h:2121/my%20dir/", "x?y",
         false},
        {"ftp://me:secret@h/d/f", "ftp://h/d/f", "ftp://h/d/", "f", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const FtpTarget target = ParseFtpTarget(c.url);
        EXPECT_EQ(target.url, c.cleanUrl);
        EXPECT_EQ(target.parentUrl, c.parentUrl);
        EXPECT_EQ(target.name, c.name);
        EXPECT_EQ(target.folderForm, c.folderForm);
    }
}

TEST(FtpTargetTest, OnlyNamesWithoutLineBreaksOrNulCanBeSent) {
    EXPECT_TRUE(IsSendableName("a b?c"));
    EXPECT_FALSE(IsSendableName("a\rb"));
    EXPECT_FALSE(IsSendableName("a\nb"));
    EXPECT_FALSE(IsSendableName(std::string("a\0b", 3)));
    EXPECT_FALSE(IsSendableName(ParseFtpTarget("ftp://h/d/a%0D%0AQUIT").name));
}

TEST(FtpTargetTest, AnythingButAnAbsoluteFtpAddressIsRefused) {
    for (const char* url : {"", "h/a", "/a", "http://h/a", "ftps://h/a", "ftp://h/a?b", "ftp://h/a#b"}) {
        SCOPED_TRACE(url);
        EXPECT_THROW(ParseFtpTarget(url), InvalidUrlError);
    }
}

} // namespace
