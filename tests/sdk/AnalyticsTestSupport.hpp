#pragma once

#include "engine/core/Log.hpp"
#include "engine/system/Folders.hpp"
#include "sdk/Analytics.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace Sdk::Testing {

/// The lines of a text file, without their line breaks; no lines for a missing file.
inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// Each test gets a fresh run of the analytics service, its own empty data folder and a captured log.
class AnalyticsRun : public testing::Test {
protected:
    AnalyticsRun() { Analytics::Reset(); }
    ~AnalyticsRun() override { Analytics::Reset(); }

    /// The events file's lines as they are on disk now.
    std::vector<std::string> FileLines() const {
        return ReadLines(dataFolder.Path() / Analytics::EventsFileName);
    }
    std::vector<std::string> Warnings() const { return log.Messages(Engine::LogLevel::Warning); }
    std::vector<std::string> Infos() const { return log.Messages(Engine::LogLevel::Info); }

    Engine::ScopedDataFolder dataFolder;
    Engine::CaptureLog log;
};

} // namespace Sdk::Testing
