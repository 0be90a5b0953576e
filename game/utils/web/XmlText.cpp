#include "game/utils/web/XmlText.hpp"

#include "game/utils/web/WebErrors.hpp"

namespace Tessivar::Utils {

std::unique_ptr<pugi::xml_document> LoadXmlDocument(const std::string& text) {
    auto document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result parsed =
        // As a fragment the parser keeps text outside the root, so that it can be refused below.
        document->load_buffer(text.data(), text.size(),
                              pugi::parse_default | pugi::parse_declaration | pugi::parse_fragment,
                              pugi::encoding_utf8);
    if (!parsed)
        throw XmlParseError("XML does not parse: " + std::string(parsed.description()) + " at offset " +
                            std::to_string(parsed.offset));
    int roots = 0;
    for (const pugi::xml_node child : document->children()) {
        roots += child.type() == pugi::node_element ? 1 : 0;
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            throw XmlParseError("XML does not parse: text outside the root element");
    }
    // The parser accepts several top-level elements; a document has one.
    if (roots != 1)
        throw XmlParseError("XML does not parse: a document needs exactly one root element, not " +
                            std::to_string(roots));
    return document;
}

} // namespace Tessivar::Utils
