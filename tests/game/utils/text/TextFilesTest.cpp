#include "game/utils/text/TextFiles.hpp"

#include "TempFolder.hpp"
#include "engine/core/Log.hpp"
#include "game/utils/text/TextErrors.hpp"

#include <gtest/gtest.h>
#include <optional>

using namespace Tessivar::Utils;
using TextTest::ReadText;
using TextTest::TempFolder;
using TextTest::WriteText;

namespace {

std::optional<std::string> LoadText(const std::string& path) {
    std::optional<std::string> got;
    LoadFile(path, TextCallback([&](const std::string& text) { got = text; }));
    return got;
}

TEST(TextFilesTest, TheTextAndXmlFormsOfLoadFile) {
    const struct Case {
        const char* what;
        std::string content;
        std::string text;
        const char* root; ///< null when the XML form must fail
    } cases[] = {
        {"an empty file", "", "", nullptr},
        {"white space only", " \n", " \n", nullptr},
        {"a document", "<?xml version=\"1.0\"?>\r\n<levels count=\"2\"><level/></levels>",
         "<?xml version=\"1.0\"?>\r\n<levels count=\"2\"><level/></levels>", "levels"},
        {"malformed XML", "<levels><level></levels>", "<levels><level></levels>", nullptr},
        {"bytes that are not UTF-8", "<a>\xFF</a>", "<a>\xEF\xBF\xBD</a>", "a"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = (folder / "file.xml").string();
        WriteText(path, c.content);
        EXPECT_EQ(LoadText(path), c.text) << c.what;
        int calls = 0;
        std::string root;
        auto load = [&] {
            LoadFile(path, XmlCallback([&](pugi::xml_document& document) {
                         ++calls;
                         root = document.document_element().name();
                     }));
        };
        if (c.root) {
            load();
            EXPECT_EQ(calls, 1) << c.what;
            EXPECT_EQ(root, c.root) << c.what;
        } else {
            EXPECT_THROW(load(), XmlParseError) << c.what;
            EXPECT_EQ(calls, 0) << c.what;
        }
    }
}

TEST(TextFilesTest, AMissingFileFailsInBothFormsWithoutCallingBack) {
    TempFolder folder;
    const std::string path = (folder / "none.txt").string();
    int calls = 0;
    const std::function<void()> loads[] = {
        [&] { LoadFile(path, TextCallback([&](const std::string&) { ++calls; })); },
        [&] { LoadFile(path, XmlCallback([&](pugi::xml_document&) { ++calls; })); },
    };
    for (const auto& load : loads) {
        try {
            load();
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "File " + path + " not exist");
        }
    }
    EXPECT_EQ(calls, 0);
}

TEST(TextFilesTest, SaveFileWritesTheEncodedTextAndWarnsWhenItReplaces) {
    TempFolder folder;
    const std::string path = (folder / "deep" / "er" / "notes.txt").string();
    Engine::CaptureLog log;
    SaveFile(path, std::string_view("first, the longer text \xC3\xA9"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(ReadText(path), "first, the longer text \xC3\xA9");
    SaveFile(path, "second");
    EXPECT_EQ(ReadText(path), "second");
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{"File " + path + " exist and override"});
    EXPECT_EQ(LoadText(path), "second");
}

} // namespace
