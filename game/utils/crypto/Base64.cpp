#include "game/utils/crypto/Base64.hpp"

#include "game/utils/crypto/CryptoErrors.hpp"

#include <array>
#include <bit>
#include <cstring>

namespace Tessivar::Utils {

namespace {

// Table-driven rather than OpenSSL's EVP_EncodeBlock and EVP_DecodeBlock: those are made for PEM (the decoder
// trims white space and '-' and counts padding as zero bytes, so it needs a second pass to be strict), and
// both are slower than this on cipher texts of some kilobytes.

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two letters of every 12 bits, so that three bytes take two look-ups instead of four.
constexpr auto LetterPairs = [] {
    std::array<std::array<char, 2>, 4096> pairs{};
    for (std::size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = {Alphabet[i >> 6], Alphabet[i & 63]};
    return pairs;
}();

// Set in a decoded group by a character outside the alphabet: above the 24 bits of three bytes.
constexpr std::uint32_t NoLetter = 1u << 24;

// For each place in a group of four letters, every character's six bits already shifted to where they go in
// the group's 24 bits, or NoLetter; a group is then four look-ups and an "or".
constexpr auto PlacedValues = [] {
    std::array<std::array<std::uint32_t, 256>, 4> places{};
    for (std::size_t place = 0; place < 4; ++place) {
        places[place].fill(NoLetter);
        for (std::uint32_t value = 0; value < 64; ++value)
            places[place][static_cast<unsigned char>(Alphabet[value])] = value << (18 - 6 * place);
    }
    return places;
}();

char* PutPair(char* out, std::uint32_t twelveBits) {
    std::memcpy(out, LetterPairs[twelveBits].data(), 2);
    return out + 2;
}

std::uint32_t Placed(std::size_t place, char letter) {
    return PlacedValues[place][static_cast<unsigned char>(letter)];
}

// Writes the group's three bytes and one byte beyond them, which the next group overwrites.
void PutGroupAndOneMore(std::uint8_t* out, std::uint32_t group) {
    std::uint32_t word = group << 8;
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap32(word);
    std::memcpy(out, &word, 4);
}

} // namespace

std::string ToBase64(std::span<const std::uint8_t> bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    char* out = text.data();
    const std::uint8_t* in = bytes.data();
    const std::size_t whole = bytes.size() / 3 * 3;
    for (std::size_t i = 0; i < whole; i += 3) {
        const std::uint32_t group = std::uint32_t(in[i]) << 16 | std::uint32_t(in[i + 1]) << 8 | in[i + 2];
        out = PutPair(PutPair(out, group >> 12), group & 0xFFF);
    }
    if (const std::size_t rest = bytes.size() - whole; rest > 0) {
        const std::uint32_t group = std::uint32_t(in[whole]) << 16 | (rest == 2 ? in[whole + 1] << 8 : 0);
        out = PutPair(out, group >> 12);
        out[0] = rest == 2 ? Alphabet[(group >> 6) & 63] : '=';
        out[1] = '=';
    }
    return text;
}

namespace {

constexpr std::string_view WhiteSpace = " \t\r\n";

std::vector<std::uint8_t> FromPlainBase64(std::string_view text) {
    if (text.size() % 4 != 0)
        throw Base64FormatError("The text is not Base64: its length is not a multiple of 4");
    std::size_t padding = 0;
    while (padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    if (padding > 2)
        throw Base64FormatError("The text is not Base64: it ends in more than two padding characters");
    if (text.empty())
        return {};
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3 - padding);
    std::uint8_t* out = bytes.data();
    const char* in = text.data();
    // Every group but the last has four letters (a stray '=' is outside the alphabet like any other
    // character) and at least one byte of the last group comes after its three.
    const std::size_t last = text.size() - 4;
    std::uint32_t outside = 0;
    for (std::size_t i = 0; i < last; i += 4, out += 3) {
        const std::uint32_t group =
            Placed(0, in[i]) | Placed(1, in[i + 1]) | Placed(2, in[i + 2]) | Placed(3, in[i + 3]);
        outside |= group;
        PutGroupAndOneMore(out, group);
    }
    // The last group's letters before its padding; the unused low bits of its last letter are dropped.
    std::uint32_t group = 0;
    for (std::size_t place = 0; place < 4 - padding; ++place)
        group |= Placed(place, in[last + place]);
    outside |= group;
    if ((outside & NoLetter) != 0)
        throw Base64FormatError("The text is not Base64: it holds a character outside the alphabet");
    for (std::size_t i = 0; i < 3 - padding; ++i)
        out[i] = static_cast<std::uint8_t>(group >> (16 - 8 * i));
    return bytes;
}

} // namespace

std::vector<std::uint8_t> FromBase64(std::string_view text) {
    // Text as the base64 and openssl commands print it, in lines with a final line break, is common in files
    // and settings; the .NET decoder passes over this white space too. Most texts have none to remove.
    if (text.find_first_of(WhiteSpace) == std::string_view::npos)
        return FromPlainBase64(text);
    std::string letters;
    letters.reserve(text.size());
    for (const char c : text)
        if (WhiteSpace.find(c) == std::string_view::npos)
            letters.push_back(c);
    return FromPlainBase64(letters);
}

} // namespace Tessivar::Utils
