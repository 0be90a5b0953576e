#pragma once

#include "FtpTestServer.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace FtpTests {

using Tessivar::TestServers::FtpSessionRecord;

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

/// Every byte value, and line breaks that a text-mode transfer would change.
inline std::vector<std::uint8_t> AwkwardBytes() {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i));
    for (const char c : std::string_view("\r\n\n\r.end"))
        bytes.push_back(static_cast<std::uint8_t>(c));
    return bytes;
}

inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// The command that made a connection's work: its first NLST, MKD or STOR ("MKD a").
inline std::string Operation(const FtpSessionRecord& session) {
    for (const auto& command : session.commands)
        if (command.starts_with("NLST") || command.starts_with("MKD") || command.starts_with("STOR"))
            return command;
    return "(none)";
}

inline std::vector<std::string> Operations(const std::vector<FtpSessionRecord>& sessions) {
    std::vector<std::string> out;
    for (const auto& session : sessions)
        out.push_back(Operation(session));
    return out;
}

} // namespace FtpTests
