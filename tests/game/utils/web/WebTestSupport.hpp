#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace WebTests {

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

inline std::string Hex(std::string_view text) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        out += digits[byte >> 4];
        out += digits[byte & 0x0F];
    }
    return out;
}

/// `text` written for a query value: everything but letters and digits as %XX.
inline std::string QueryValue(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) {
            out += c;
        } else {
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 0x0F];
        }
    }
    return out;
}

/// What the test server's /echo route reported about the request it got.
struct Echo {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string bodyHex;

    static Echo Parse(const std::string& text) {
        const auto json = nlohmann::json::parse(text);
        Echo echo{json.at("method"), json.at("path"), {}, json.at("bodyHex")};
        for (const auto& header : json.at("headers"))
            echo.headers.emplace_back(header.at(0), header.at(1));
        return echo;
    }

    /// Values of the headers of that name (compared without case), in order.
    std::vector<std::string> Header(std::string_view name) const {
        std::vector<std::string> values;
        for (const auto& [key, value] : headers)
            if (key.size() == name.size() &&
                std::equal(key.begin(), key.end(), name.begin(),
                           [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
                values.push_back(value);
        return values;
    }
};

} // namespace WebTests
