#pragma once

#include <stdexcept>
#include <string>

namespace Tessivar::Utils {

/// A required argument (a sequence, an array or a callback) was not given.
class ArgumentMissingError : public std::invalid_argument {
public:
    explicit ArgumentMissingError(const std::string& paramName);
    /// The name of the missing parameter, e.g. "source".
    const std::string& ParamName() const { return paramName; }

private:
    std::string paramName;
};

/// An argument lies outside the values the operation accepts.
class ArgumentOutOfRangeError : public std::out_of_range {
public:
    ArgumentOutOfRangeError(const std::string& paramName, const std::string& reason);
    /// The name of the offending parameter, e.g. "count".
    const std::string& ParamName() const { return paramName; }

private:
    std::string paramName;
};

/// A checked sum left the range of its type.
class ArithmeticOverflowError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

} // namespace Tessivar::Utils
