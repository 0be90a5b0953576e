#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tessivar::Utils {

/// The separators a culture writes and reads numbers with; the sign is always '-'.
struct NumberFormat {
    char decimalSeparator = '.';
    char groupSeparator = ',';
};

/// The invariant culture: "." before the fraction, "," between digit groups, whatever the process uses.
NumberFormat InvariantNumberFormat();

/// The current culture: the separators of the process's global C++ locale, which is the classic one ("." and
/// ",") unless the program installs another with std::locale::global.
NumberFormat CurrentNumberFormat();

/// The general text of a number: the fewest digits that read back as exactly the same value, in fixed
/// notation unless the magnitude is very large or below 0.0001 ("1E+15", "1.5E-05"); "NaN", "Infinity",
/// "-Infinity" and "-0" for the special values.
std::string FormatNumber(double value, const NumberFormat& format);
std::string FormatNumber(float value, const NumberFormat& format);

/// Read a floating-point number: white space around, an optional sign, digits (group separators allowed
/// between the digits before the decimal separator), an optional fraction and exponent; or NaN, Infinity,
/// -Infinity in any letter case. A magnitude beyond the type's range reads as infinity. Throw
/// TextFormatError for anything else.
double ParseDouble(std::string_view text, const NumberFormat& format);
float ParseFloat(std::string_view text, const NumberFormat& format);

/// A whole number as read from text, before it is fitted into a type.
struct WholeNumber {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

/// Reads a whole number: white space around, an optional sign and decimal digits only. Throws
/// TextFormatError for anything else and ArithmeticOverflowError when the magnitude exceeds 64 bits.
WholeNumber ParseWholeNumber(std::string_view text);

/// Trims white space (space, tab, line breaks, vertical tab, form feed) from both ends.
std::string_view TrimWhiteSpace(std::string_view text);

} // namespace Tessivar::Utils
