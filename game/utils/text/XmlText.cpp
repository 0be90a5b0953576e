#include "game/utils/text/XmlText.hpp"

#include "game/utils/text/XmlCharacters.hpp"
#include "game/utils/text/XmlDocuments.hpp"

#include <sstream>

namespace Tessivar::Utils::Text {

std::string WriteXmlText(Pointee root) {
    TextWalk walk;
    const ValueCodec& codec = CodecTable::Instance().Require(root.type, walk);
    const std::string name = codec.ElementName();
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    // The text is UTF-8 (it is a std::string of this library), so that is the encoding it declares.
    declaration.append_attribute("encoding").set_value("utf-8");
    pugi::xml_node element = document.append_child(name.c_str());
    element.append_attribute("xmlns:xsi").set_value("http://www.w3.org/2001/XMLSchema-instance");
    element.append_attribute("xmlns:xsd").set_value("http://www.w3.org/2001/XMLSchema");
    ObjectScope guard(walk, root.object, name);
    codec.WriteXml(root.object, element, walk);
    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return WithCharacterReferences(out.str());
}

void ReadXmlText(std::string_view xml, void* value, std::type_index type) {
    TextWalk walk;
    const ValueCodec& codec = CodecTable::Instance().Require(type, walk);
    const pugi::xml_document document = ParseXml(xml, XmlSpace::Keep);
    const pugi::xml_node root = document.document_element();
    const std::string expected = codec.ElementName();
    if (expected != root.name())
        throw TextSerializationError("<" + std::string(root.name()) + "> was not expected; a " + expected +
                                     " starts with <" + expected + ">");
    if (IsNil(root) && !codec.Nullable())
        return;
    codec.ReadXml(root, value, walk);
}

} // namespace Tessivar::Utils::Text
