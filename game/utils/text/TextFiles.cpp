#include "game/utils/text/TextFiles.hpp"

#include "game/utils/text/TextEncoding.hpp"
#include "game/utils/text/XmlDocuments.hpp"

namespace Tessivar::Utils {

void LoadFile(const std::string& filePath, const TextCallback& onComplete) {
    LoadFile(filePath, [&](std::vector<std::uint8_t> bytes) { onComplete(encoding().GetString(bytes)); });
}

void LoadFile(const std::string& filePath, const XmlCallback& onComplete) {
    LoadFile(filePath, TextCallback([&](const std::string& text) {
                 pugi::xml_document document = ParseXml(text);
                 onComplete(document);
             }));
}

void SaveFile(const std::string& filePath, std::string_view data) {
    const std::vector<std::uint8_t> bytes = encoding().GetBytes(data);
    SaveFile(filePath, std::span<const std::uint8_t>(bytes));
}

} // namespace Tessivar::Utils
