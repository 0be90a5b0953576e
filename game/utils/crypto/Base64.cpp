#include "game/utils/crypto/Base64.hpp"

#include "game/utils/crypto/CryptoErrors.hpp"

#include <climits>
#include <openssl/evp.h>

namespace Tessivar::Utils {

namespace {

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// EVP_DecodeBlock, made for PEM, trims white space and '-' at the ends of its input and leaves the padding to
// its caller, so the text is checked here first.
std::size_t PaddingOf(std::string_view text) {
    if (text.size() % 4 != 0)
        throw Base64FormatError("The text is not Base64: its length is not a multiple of 4");
    std::size_t padding = 0;
    while (padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    if (padding > 2)
        throw Base64FormatError("The text is not Base64: it ends in more than two padding characters");
    for (std::size_t i = 0; i + padding < text.size(); ++i)
        if (!IsBase64Letter(text[i]))
            throw Base64FormatError("The text is not Base64: it holds a character outside the alphabet");
    return padding;
}

} // namespace

std::string ToBase64(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX / 4 * 3))
        throw Base64FormatError("The data is too long for Base64 text");
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    if (text.empty())
        return text;
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::vector<std::uint8_t> FromBase64(std::string_view text) {
    const std::size_t padding = PaddingOf(text);
    if (text.empty())
        return {};
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        throw Base64FormatError("The text is too long for Base64 decoding");
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0)
        throw Base64FormatError("The text is not Base64");
    // The decoder counts the padding as zero bytes.
    bytes.resize(static_cast<std::size_t>(decoded) - padding);
    return bytes;
}

} // namespace Tessivar::Utils
