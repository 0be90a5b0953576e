#include "game/utils/text/XmlDocuments.hpp"

#include "game/utils/text/TextErrors.hpp"

#include <string>

namespace Tessivar::Utils {

pugi::xml_document ParseXml(std::string_view text, XmlSpace space) {
    const unsigned options = space == XmlSpace::Keep
                                 ? (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single
                                 : pugi::parse_default;
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result)
        throw XmlParseError("XML parse error at offset " + std::to_string(result.offset) + ": " +
                            result.description());
    return document;
}

} // namespace Tessivar::Utils
