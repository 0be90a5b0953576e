#pragma once

#include <string>
#include <utility>

namespace Sdk {

/// The install-attribution service's stand-in: an instance per API key whose connect is logged.
class Attribution {
public:
    /// The instance for this API key.
    static Attribution& Instance(const std::string& apiKey);
    /// Logs one information line; the key appears only by its last four characters, and only when it is
    /// longer than eight.
    void Connect();
    /// How many times this instance was asked to connect in this run.
    int Connections() const { return connections; }

private:
    explicit Attribution(std::string key) : apiKey(std::move(key)) {}
    std::string apiKey;
    int connections = 0;
};

} // namespace Sdk
