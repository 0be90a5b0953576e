// The XML text form against another language's standard reader: Python's xml.etree, a conforming XML 1.0
// parser. What it reads from our text we must have meant, and what it reads from text written by others we
// must read alike, or refuse clearly.
#include "TempFolder.hpp"
#include "TextTestTypes.hpp"
#include "engine/core/Log.hpp"
#include "game/utils/text/XmlText.hpp"
#include "tests/support/process/ProgramRun.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace TextTest;
using namespace Tessivar::Utils;
using Engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

/// What Python's reader makes of a document: the whole text of its first <name> element, as hexadecimal
/// UTF-8, or nothing when it refuses the document.
std::optional<std::string> PythonReadsName(const std::string& xml) {
    TempFolder folder;
    WriteText(folder / "doc.xml", xml);
    const char* script = "import sys, xml.etree.ElementTree as tree\n"
                         "name = tree.parse(sys.argv[1]).getroot().find('name')\n"
                         "print(''.join(name.itertext()).encode('utf-8').hex())\n";
    const auto run = TestSupport::RunProgram({"python3", "-c", script, (folder / "doc.xml").string()});
    if (run.exitCode != 0)
        return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i + 1 < run.out.size() && run.out[i] != '\n'; i += 2)
        bytes.push_back(static_cast<char>(std::stoi(run.out.substr(i, 2), nullptr, 16)));
    return bytes;
}

class ConformingXmlTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
};

TEST_F(ConformingXmlTest, TextsThatXmlCarriesAreReadAlikeByAnotherReaderAndOurs) {
    const std::string texts[] = {
        "a\r\nb\rc\n", "\r",          "tab\there", "<&>\"' ]]>", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x94\xA5",
        "  padded  ",  "\xEF\xBF\xBD"};
    for (const auto& text : texts) {
        SCOPED_TRACE(::testing::PrintToString(text));
        Profile sample;
        sample.name = text;
        Engine::CaptureLog log;
        const std::string xml = Serialize(sample);
        EXPECT_EQ(PythonReadsName(xml), text) << xml;
        EXPECT_EQ(Deserialize<Profile>(xml).name, text);
        EXPECT_THAT(log.Lines(), IsEmpty());
    }
}

// XML 1.0 has no place for these; the .NET serialiser writes them as character references all the same, and
// so do we, with a warning, as another reader refuses the document.
TEST_F(ConformingXmlTest, CharactersXmlHasNoPlaceForAreWrittenAsThePeerDoesWithAWarning) {
    const struct Case {
        std::string text;
        const char* written;
        const char* warned;
    } cases[] = {{"bell\x07", "bell&#x7;", "U+0007"},
                 {"\x01\x1F", "&#x1;&#x1F;", "U+0001"},
                 {"\xEF\xBF\xBE!", "&#xFFFE;!", "U+FFFE"},
                 {"\xEF\xBF\xBF", "&#xFFFF;", "U+FFFF"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        Profile sample;
        sample.name = c.text;
        Engine::CaptureLog log;
        const std::string xml = Serialize(sample);
        EXPECT_THAT(xml, HasSubstr(std::string("<name>") + c.written + "</name>"));
        ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
        EXPECT_THAT(log.Messages(LogLevel::Warning)[0],
                    HasSubstr(std::string("at /name: the text holds ") + c.warned));
        EXPECT_EQ(Deserialize<Profile>(xml).name, c.text);
        EXPECT_EQ(PythonReadsName(xml), std::nullopt) << "a conforming reader refuses it";
    }
}

TEST_F(ConformingXmlTest, BytesThatAreNoUtf8CharacterCannotBeWritten) {
    for (const std::string text : {"\xC3(", "\xED\xA0\x80", "\xFF", "\xC0\xAF", "tail\xE2\x82"}) {
        SCOPED_TRACE(::testing::PrintToString(text));
        Profile sample;
        sample.name = text;
        Engine::CaptureLog log;
        EXPECT_EQ(Serialize(sample), "");
        ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
        EXPECT_THAT(log.Messages(LogLevel::Warning)[0], HasSubstr("at /name: the text holds a byte"));
    }
}

TEST_F(ConformingXmlTest, ADocumentHoldingBytesThatAreNoUtf8CharacterIsNotRead) {
    for (const std::string text : {"\xC3(", "\xED\xA0\x80", "\xFF", "tail\xE2\x82"}) {
        SCOPED_TRACE(::testing::PrintToString(text));
        const std::string xml = "<Profile><name>" + text + "</name></Profile>";
        ASSERT_EQ(PythonReadsName(xml), std::nullopt) << "a conforming reader refuses it";
        Profile read;
        Engine::CaptureLog log;
        EXPECT_FALSE(TryDeserialize(xml, read));
        ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
        EXPECT_THAT(log.Messages(LogLevel::Warning)[0], HasSubstr("the text is not UTF-8"));
    }
}

TEST_F(ConformingXmlTest, TextWrittenByOthersIsReadWhole) {
    const struct Case {
        const char* what;
        std::string xml;
        std::string name;
    } cases[] = {
        {"split by a comment", "<Profile><name>a<!-- note -->b</name></Profile>", "ab"},
        {"two CDATA sections", "<Profile><name><![CDATA[a]]><![CDATA[b]]></name></Profile>", "ab"},
        {"text and CDATA", "<Profile><name>a<![CDATA[<b>]]>c&amp;</name></Profile>", "a<b>c&"},
        {"a processing instruction between", "<Profile><name>a<?note x?>b</name></Profile>", "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(PythonReadsName(c.xml), c.name) << "the reference reading";
        Profile read;
        Engine::CaptureLog log;
        ASSERT_TRUE(TryDeserialize(c.xml, read));
        EXPECT_EQ(read.name, c.name);
    }
}

TEST_F(ConformingXmlTest, NilCountsUnderAnyPrefixBoundToTheSchemaInstanceNamespace) {
    const struct Case {
        const char* what;
        std::string xml;
        bool nil;
    } cases[] = {
        {"prefix i",
         "<Profile xmlns:i='http://www.w3.org/2001/XMLSchema-instance'><entries><Badge "
         "i:nil='true'/></entries></Profile>",
         true},
        {"bound on the entry",
         "<Profile><entries><Badge xmlns:q='http://www.w3.org/2001/XMLSchema-instance' "
         "q:nil='1'/></entries></Profile>",
         true},
        {"xsi unbound, as older texts", "<Profile><entries><Badge xsi:nil='true'/></entries></Profile>",
         true},
        {"xsi bound elsewhere",
         "<Profile xmlns:xsi='urn:other'><entries><Badge xsi:nil='true'/></entries></Profile>", false},
        {"nil false",
         "<Profile xmlns:i='http://www.w3.org/2001/XMLSchema-instance'><entries><Badge "
         "i:nil='false'/></entries></Profile>",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Profile read;
        ASSERT_TRUE(TryDeserialize(c.xml, read));
        ASSERT_EQ(read.entries.Size(), 1u);
        EXPECT_EQ(read.entries[0] == nullptr, c.nil);
    }
}

TEST_F(ConformingXmlTest, DataTheFormCannotTakeIsRefusedWithAWarningNotDropped) {
    const struct Case {
        const char* what;
        std::string xml;
        std::optional<std::string> pythonName; // none: the reference reader refuses it too
        const char* warning;
    } cases[] = {
        {"an element in a text", "<Profile><name>a<b>x</b>c</name></Profile>", "axc",
         "at /name: the text holds an element <b>"},
        {"an entity of a DTD", "<!DOCTYPE Profile [<!ENTITY e 'E'>]><Profile><name>&e;</name></Profile>", "E",
         "a document type declaration (DTD) is not supported"},
        {"a reference past the last character", "<Profile><name>a&#99999999;b</name></Profile>", std::nullopt,
         "the text holds a character reference to no character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(PythonReadsName(c.xml), c.pythonName) << "the reference reading";
        Profile read;
        Engine::CaptureLog log;
        EXPECT_FALSE(TryDeserialize(c.xml, read));
        ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
        EXPECT_THAT(log.Messages(LogLevel::Warning)[0], HasSubstr(c.warning));
    }
}

} // namespace
