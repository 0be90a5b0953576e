#include "game/utils/text/XmlDocuments.hpp"

#include "game/utils/text/TextErrors.hpp"

#include <gtest/gtest.h>
#include <string>

using namespace Tessivar::Utils;

namespace {

TEST(XmlDocumentsTest, OnlyAStrictParseInsistsOnOneRootAndNoTextBesideIt) {
    const struct Case {
        const char* text;
        const char* lenientRoot; // nullptr: refused
        const char* strictRoot;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<a x=\"1\"><b/></a>\n", "a", "a"},
        {"\xEF\xBB\xBF<a/>", "a", "a"},
        {"<!-- before --><a/><!-- after -->", "a", "a"},
        {"<a/><b/>", "a", nullptr},
        {"<a/>text", "a", nullptr},
        {"<a/><![CDATA[x]]>", "a", nullptr},
        {"", nullptr, nullptr},
        {"   ", nullptr, nullptr},
        {"text", nullptr, nullptr},
        {"<a>", nullptr, nullptr},
        {"<a></b>", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (const auto& [strictness, root] : {std::pair(XmlStrictness::Lenient, c.lenientRoot),
                                               std::pair(XmlStrictness::OneRoot, c.strictRoot)}) {
            SCOPED_TRACE(strictness == XmlStrictness::Lenient ? "lenient" : "strict");
            if (root) {
                EXPECT_STREQ(ParseXml(c.text, XmlSpace::Normalise, strictness).document_element().name(),
                             root);
            } else {
                EXPECT_THROW(ParseXml(c.text, XmlSpace::Normalise, strictness), XmlParseError);
            }
        }
    }
}

TEST(XmlDocumentsTest, AStrictParseKeepsTheDeclarationAsTheFirstNode) {
    const char* text = "<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>";
    const pugi::xml_document strict = ParseXml(text, XmlSpace::Normalise, XmlStrictness::OneRoot);
    ASSERT_EQ(strict.first_child().type(), pugi::node_declaration);
    EXPECT_STREQ(strict.first_child().attribute("encoding").value(), "utf-8");
    EXPECT_EQ(ParseXml(text).first_child().type(), pugi::node_element);
}

TEST(XmlDocumentsTest, EveryRefusalSaysWhyAndAParseErrorWhere) {
    const struct Case {
        const char* text;
        XmlStrictness strictness;
        const char* reason;
    } cases[] = {
        {"<a><b></a>", XmlStrictness::Lenient, "parse error at offset 8: Start-end tags mismatch"},
        {"", XmlStrictness::Lenient, "parse error at offset 0: No document element found"},
        {"<a/><b/>", XmlStrictness::OneRoot, "a document needs exactly one root element, not 2"},
        {"", XmlStrictness::OneRoot, "a document needs exactly one root element, not 0"},
        {"<a/>text", XmlStrictness::OneRoot, "text outside the root element"},
    };
    for (const auto& c : cases) {
        try {
            (void)ParseXml(c.text, XmlSpace::Normalise, c.strictness);
            ADD_FAILURE() << '"' << c.text << "\" parsed";
        } catch (const XmlParseError& error) {
            EXPECT_EQ(std::string(error.what()), std::string("XML does not parse: ") + c.reason);
        }
    }
}

TEST(XmlDocumentsTest, TheSpaceRuleHoldsInBothStrictnesses) {
    for (const XmlStrictness strictness : {XmlStrictness::Lenient, XmlStrictness::OneRoot}) {
        SCOPED_TRACE(strictness == XmlStrictness::Lenient ? "lenient" : "strict");
        const char* text = "<a><b>x\r\ny</b><c>  </c></a>";
        const pugi::xml_document normal = ParseXml(text, XmlSpace::Normalise, strictness);
        EXPECT_STREQ(normal.child("a").child("b").text().get(), "x\ny");
        EXPECT_STREQ(normal.child("a").child("c").text().get(), "");
        const pugi::xml_document kept = ParseXml(text, XmlSpace::Keep, strictness);
        EXPECT_STREQ(kept.child("a").child("b").text().get(), "x\r\ny");
        EXPECT_STREQ(kept.child("a").child("c").text().get(), "  ");
    }
}

} // namespace
