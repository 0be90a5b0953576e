#pragma once

#include <string>

namespace Sdk {

/// The install-attribution service's stand-in: an instance per API key whose connect is logged.
class Attribution {
public:
    /// The instance for this API key.
    static Attribution& Instance(const std::string& apiKey);
    /// Logs one information line; the key appears only by its last four characters.
    void Connect();
    int Connections() const { return connections; }

private:
    explicit Attribution(std::string key) : apiKey(std::move(key)) {}
    std::string apiKey;
    int connections = 0;
};

} // namespace Sdk
