#pragma once

#include "engine/system/DateTime.hpp"

#include <string>
#include <string_view>

namespace Tessivar::Utils {

/// The pattern date-times are stored in as preferences: the year with at least three digits, month, day and
/// 24-hour time, without fraction of a second or kind.
inline constexpr std::string_view DateFormat = "yyy-MM-dd HH:mm:ss";

/// The current culture's general date and time pattern.
inline constexpr std::string_view GeneralDateFormat = "MM/dd/yyyy HH:mm:ss";

/// `value` written with a custom pattern: runs of y (one: the year modulo 100; two: that with two digits;
/// more: the whole year with at least that many digits), M, d, H, m, s (one: no padding; two: two digits),
/// f (one to seven digits of the fraction of a second, cut off); text between single quotes and every other
/// character that is not a letter is copied. Throws std::invalid_argument for any other letter or run.
std::string FormatDateTime(const Engine::DateTime& value, std::string_view pattern);

/// Reads a date and optional time of day, kind unspecified, in either of two orders: year first
/// ("2024-03-01", as DateFormat writes) or month first ("03/01/2024", as GeneralDateFormat writes). The
/// year has one to four digits, read as written; the time ("13:45", "13:45:30", "13:45:30.1234567")
/// follows after a space or a 'T'. Throws TextFormatError for any other text or a date that does not exist.
Engine::DateTime ParseDateTime(std::string_view text);

} // namespace Tessivar::Utils
