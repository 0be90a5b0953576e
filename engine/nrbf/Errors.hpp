#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace Engine::Nrbf {

/// A stream that is not a well-formed object-graph stream; raised by the reader, never for a good stream.
class FormatError : public std::runtime_error {
public:
    /// `reason` says what is wrong; the message adds the byte offset at which it was found.
    FormatError(std::size_t offset, std::string reason);

    /// Byte offset in the stream at which the problem was found.
    std::size_t Offset() const { return offset; }
    /// The problem without the offset.
    const std::string& Reason() const { return reason; }

private:
    std::size_t offset;
    std::string reason;
};

/// A value model that cannot be written (or a lookup of the wrong kind of object); a fault of the caller.
class ModelError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace Engine::Nrbf
