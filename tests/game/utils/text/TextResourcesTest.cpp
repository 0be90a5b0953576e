#include "game/utils/text/TextResources.hpp"

#include "TempFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/system/Folders.hpp"
#include "game/utils/text/TextErrors.hpp"

#include <gtest/gtest.h>
#include <optional>

using namespace Tessivar::Utils;
using TextTest::ReadText;
using TextTest::TempFolder;
using TextTest::WriteText;

namespace {

/// A content folder with built-in resources and streaming assets, and a fresh data folder.
class TextResourcesTest : public ::testing::Test {
protected:
    TextResourcesTest() : contentFolder(content.Path()) {
        WriteText(content / "resources" / "levels.json", "[{\"cost\": 10}]\n");
        WriteText(content / "resources" / "ui" / "menu.xml", "<menu><item id=\"play\"/></menu>");
        WriteText(content / "resources" / "broken.xml", "<menu>");
        WriteText(content / "streaming" / "config.xml", "<config version=\"3\"/>");
        WriteText(content / "streaming" / "notes" / "a.txt", "streamed text");
        WriteText(content / "secret.txt", "outside the streaming assets");
    }

    std::string StreamingPath(const std::string& name) const {
        return Engine::Folders::StreamingAssetsPath().string() + "/" + name;
    }

    TempFolder content;
    Engine::ScopedContentFolder contentFolder;
    Engine::ScopedDataFolder data;
};

template <class Load> std::string FailureOf(Load load) {
    try {
        load();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

TEST_F(TextResourcesTest, LoadResourceHandsOverTheTextOrTheParsedDocument) {
    std::optional<std::string> text;
    LoadResource("levels", TextCallback([&](const std::string& t) { text = t; }));
    EXPECT_EQ(text, "[{\"cost\": 10}]\n");
    std::string item;
    LoadResource("ui/menu", XmlCallback([&](pugi::xml_document& document) {
                     item = document.child("menu").child("item").attribute("id").value();
                 }));
    EXPECT_EQ(item, "play");
}

TEST_F(TextResourcesTest, LoadResourceFailsForAMissingResourceOrMalformedXml) {
    int calls = 0;
    const TextCallback onText = [&](const std::string&) {
        ++calls;
    };
    const XmlCallback onXml = [&](pugi::xml_document&) {
        ++calls;
    };
    EXPECT_EQ(FailureOf([&] { LoadResource("nothing", onText); }), "File nothing not found");
    EXPECT_EQ(FailureOf([&] { LoadResource("nothing", onXml); }), "File nothing not found");
    EXPECT_EQ(FailureOf([&] { LoadResource("../secret", onText); }), "File ../secret not found");
    EXPECT_THROW(LoadResource("broken", onXml), XmlParseError);
    EXPECT_EQ(calls, 0);
}

TEST_F(TextResourcesTest, ResaveResourceWritesTheResourceAsDatInTheDataFolder) {
    Engine::CaptureLog log;
    ResaveResource("levels");
    const auto saved = data.Path() / "levels.dat";
    EXPECT_EQ(ReadText(saved), "[{\"cost\": 10}]\n");
    EXPECT_TRUE(log.Lines().empty());

    ResaveResource("ui/menu");
    EXPECT_EQ(ReadText(data.Path() / "ui" / "menu.dat"), "<menu><item id=\"play\"/></menu>");

    WriteText(content / "resources" / "levels.json", "[]");
    ResaveResource("levels");
    EXPECT_EQ(ReadText(saved), "[]");
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{"File " + saved.string() + " exist and override"});

    EXPECT_EQ(FailureOf([] { ResaveResource("nothing"); }), "File nothing not found");
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "nothing.dat"));
}

TEST_F(TextResourcesTest, LoadStreamingAssetReadsFromTheStreamingFolder) {
    std::optional<std::string> text;
    LoadStreamingAsset("notes/a.txt", TextCallback([&](const std::string& t) { text = t; }));
    EXPECT_EQ(text, "streamed text");
    std::string version;
    LoadStreamingAsset("config.xml", XmlCallback([&](pugi::xml_document& document) {
                           version = document.child("config").attribute("version").value();
                       }));
    EXPECT_EQ(version, "3");
}

TEST_F(TextResourcesTest, AStreamingAssetThatIsMissingOrOutsideTheFolderFailsLikeAMissingFile) {
    int calls = 0;
    const TextCallback onText = [&](const std::string&) {
        ++calls;
    };
    const XmlCallback onXml = [&](pugi::xml_document&) {
        ++calls;
    };
    for (const std::string name : {"none.txt", "../secret.txt", "notes/../../secret.txt", ""}) {
        const std::string expected = "File " + StreamingPath(name) + " not exist";
        EXPECT_EQ(FailureOf([&] { LoadStreamingAsset(name, onText); }), expected);
        EXPECT_EQ(FailureOf([&] { LoadStreamingAsset(name, onXml); }), expected);
    }
    EXPECT_THROW(LoadStreamingAsset("notes/a.txt", onXml), XmlParseError);
    EXPECT_EQ(calls, 0);
}

} // namespace
