#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tessivar::Utils {

/// Takes the body of a `WebTransfer` as it arrives. A handler that throws from `ReceiveData` aborts the
/// transfer, which then fails.
class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;
    /// The next piece of the body, in order.
    virtual void ReceiveData(std::span<const std::uint8_t> data) = 0;
    /// The Content-Type of the final response, once the transfer is done (not called when there was none).
    virtual void ReceiveContentType(std::string_view contentType) { (void)contentType; }
};

/// Keeps the whole body in memory, readable as bytes or as text.
class DownloadHandlerBuffer : public DownloadHandler {
public:
    void ReceiveData(std::span<const std::uint8_t> data) override;
    void ReceiveContentType(std::string_view contentType) override;

    /// The bytes received so far.
    const std::vector<std::uint8_t>& Data() const { return data; }
    /// The bytes as UTF-8 text, decoded by the charset of the response's Content-Type, else as UTF-8.
    std::string Text() const;

private:
    std::vector<std::uint8_t> data;
    std::optional<std::string> charset;
};

} // namespace Tessivar::Utils
