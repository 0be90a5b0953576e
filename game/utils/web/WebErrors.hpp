#pragma once

#include "game/utils/text/TextErrors.hpp"

#include <stdexcept>
#include <string>

namespace Tessivar::Utils {

/// A text that is not an absolute address of a scheme the operation serves.
class InvalidUrlError : public std::invalid_argument {
public:
    /// The message names `url` without its password, and why it was refused.
    InvalidUrlError(const std::string& url, const std::string& reason);
};

/// A request that could not be completed: connection, TLS, transfer, or an answer the caller treats as
/// failure. The message never holds a password.
class WebRequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Tessivar::Utils
