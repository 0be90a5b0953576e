#include "game/utils/text/XmlDocuments.hpp"

#include "engine/nrbf/Utf8.hpp"
#include "game/utils/text/TextErrors.hpp"

#include <string>

namespace Tessivar::Utils {

namespace {

[[noreturn]] void ThrowParseError(const std::string& reason) {
    throw XmlParseError("XML does not parse: " + reason);
}

// The parser accepts several top-level elements even as a whole document, and drops text beside them.
void RequireOneRoot(const pugi::xml_document& document) {
    int roots = 0;
    for (const pugi::xml_node child : document.children()) {
        roots += child.type() == pugi::node_element ? 1 : 0;
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            ThrowParseError("text outside the root element");
    }
    if (roots != 1)
        ThrowParseError("a document needs exactly one root element, not " + std::to_string(roots));
}

} // namespace

pugi::xml_document ParseXml(std::string_view text, XmlSpace space, XmlStrictness strictness) {
    unsigned options = space == XmlSpace::Keep
                           ? (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single
                           : pugi::parse_default;
    // As a fragment the parser keeps text outside the root, so that it can be refused.
    if (strictness == XmlStrictness::OneRoot)
        options |= pugi::parse_declaration | pugi::parse_fragment;
    // The parser skips a document type declaration and leaves its entities as literal "&name;" text; such a
    // document is refused rather than read with its data changed.
    options |= pugi::parse_doctype;
    // The parser passes bytes that are no UTF-8 character on as text, which the writer then cannot write;
    // a conforming reader refuses the document, and so does this one.
    if (!Engine::Nrbf::IsValidUtf8(text))
        ThrowParseError("the text is not UTF-8");
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result)
        ThrowParseError("parse error at offset " + std::to_string(result.offset) + ": " +
                        result.description());
    for (const pugi::xml_node child : document.children())
        if (child.type() == pugi::node_doctype)
            ThrowParseError("a document type declaration (DTD) is not supported");
    if (strictness == XmlStrictness::OneRoot)
        RequireOneRoot(document);
    return document;
}

} // namespace Tessivar::Utils
