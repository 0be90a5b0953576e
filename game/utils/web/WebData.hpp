#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tessivar::Utils {

/// The method, body and headers of a `LoadWWW` request.
class WebData {
public:
    /// A request with the given method, body and headers; by default a GET with neither.
    explicit WebData(std::string method = "GET", std::vector<std::uint8_t> data = {},
                     std::map<std::string, std::string> headers = {});

    /// The HTTP method as sent.
    const std::string& Method() const { return method; }
    void Method(std::string value) { method = std::move(value); }
    /// The request body; an empty one sends no body at all.
    const std::vector<std::uint8_t>& Data() const { return data; }
    void Data(std::vector<std::uint8_t> value) { data = std::move(value); }
    /// Request headers by name, set in the map's order.
    const std::map<std::string, std::string>& Headers() const { return headers; }
    std::map<std::string, std::string>& Headers() { return headers; }
    void Headers(std::map<std::string, std::string> value) { headers = std::move(value); }

private:
    std::string method;
    std::vector<std::uint8_t> data;
    std::map<std::string, std::string> headers;
};

} // namespace Tessivar::Utils
