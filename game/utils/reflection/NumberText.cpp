#include "game/utils/reflection/NumberText.hpp"

#include "engine/portability/FloatChars.hpp"
#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/reflection/ReflectionErrors.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <locale>

namespace Tessivar::Utils {

NumberFormat InvariantNumberFormat() {
    return {};
}

NumberFormat CurrentNumberFormat() {
    const auto& punctuation = std::use_facet<std::numpunct<char>>(std::locale());
    return {punctuation.decimal_point(), punctuation.thousands_sep()};
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        return lower(x) == lower(y);
    });
}

[[noreturn]] void ThrowNotANumber(std::string_view text) {
    throw TextFormatError(fmt::format("\"{}\" is not a number", text));
}

/// Lays out the shortest round-trip digits the way the general number format does: fixed while the
/// decimal point falls within `precision` (or the digit count, if larger) and not below 0.0001.
template <class F> std::string Format(F value, int precision, const NumberFormat& format) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    std::array<char, 64> buffer{};
    const auto written = Engine::ToCharsScientific(buffer.data(), buffer.data() + buffer.size(), value);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
    const bool negative = text.front() == '-';
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (IsDigit(c))
            digits += c;
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    if (exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (digits == "0")
        return out + "0";
    const int count = static_cast<int>(digits.size());
    const int scale = exponent + 1; // digits before the decimal point
    if (scale > std::max(count, precision) || scale < -3) {
        out += digits.front();
        if (count > 1) {
            out += format.decimalSeparator;
            out.append(digits, 1);
        }
        out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    } else if (scale <= 0) {
        out += '0';
        out += format.decimalSeparator;
        out.append(static_cast<std::size_t>(-scale), '0');
        out += digits;
    } else {
        out.append(digits, 0, static_cast<std::size_t>(std::min(scale, count)));
        if (scale > count)
            out.append(static_cast<std::size_t>(scale - count), '0');
        if (scale < count) {
            out += format.decimalSeparator;
            out.append(digits, static_cast<std::size_t>(scale));
        }
    }
    return out;
}

template <class F> F Parse(std::string_view original, const NumberFormat& format) {
    const std::string_view text = TrimWhiteSpace(original);
    if (EqualsIgnoringCase(text, "NaN"))
        return std::numeric_limits<F>::quiet_NaN();
    if (EqualsIgnoringCase(text, "Infinity") || EqualsIgnoringCase(text, "+Infinity"))
        return std::numeric_limits<F>::infinity();
    if (EqualsIgnoringCase(text, "-Infinity"))
        return -std::numeric_limits<F>::infinity();

    // Rewritten into the form std::from_chars reads, which is exact and ignores the C locale.
    std::string plain;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (negative)
        plain += '-';
    int integerDigits = 0;
    int significantBeforePoint = 0;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            plain += text[i];
            ++integerDigits;
            if (significantBeforePoint > 0 || text[i] != '0')
                ++significantBeforePoint;
        } else if (text[i] == format.groupSeparator && integerDigits > 0 &&
                   text[i] != format.decimalSeparator) {
            continue;
        } else {
            break;
        }
    }
    int fractionDigits = 0;
    int zerosAfterPoint = 0;
    bool seenSignificant = significantBeforePoint > 0;
    if (integerDigits == 0)
        plain += '0';
    if (i < text.size() && text[i] == format.decimalSeparator) {
        plain += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            plain += text[i];
            ++fractionDigits;
            if (!seenSignificant && text[i] == '0')
                ++zerosAfterPoint;
            else
                seenSignificant = true;
        }
    }
    if (integerDigits + fractionDigits == 0)
        ThrowNotANumber(original);
    if (fractionDigits == 0 && plain.back() == '.')
        plain.pop_back();
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (negativeExponent)
            plain += '-';
        const std::size_t start = i;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            plain += text[i];
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000'000LL);
        }
        if (i == start)
            ThrowNotANumber(original);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.size())
        ThrowNotANumber(original);

    F value{};
    const auto result = Engine::FromChars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here; the decimal magnitude tells overflow from underflow.
        const long long magnitude = seenSignificant ? (significantBeforePoint > 0 ? significantBeforePoint - 1
                                                                                  : -(zerosAfterPoint + 1)) +
                                                          exponent
                                                    : 0;
        value = magnitude > 0 ? std::numeric_limits<F>::infinity() : F(0);
        return negative ? -value : value;
    }
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size())
        ThrowNotANumber(original);
    return value;
}

} // namespace

std::string_view TrimWhiteSpace(std::string_view text) {
    constexpr std::string_view space = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string FormatNumber(double value, const NumberFormat& format) {
    return Format(value, 15, format);
}

std::string FormatNumber(float value, const NumberFormat& format) {
    return Format(value, 7, format);
}

double ParseDouble(std::string_view text, const NumberFormat& format) {
    return Parse<double>(text, format);
}

float ParseFloat(std::string_view text, const NumberFormat& format) {
    return Parse<float>(text, format);
}

WholeNumber ParseWholeNumber(std::string_view original) {
    std::string_view text = TrimWhiteSpace(original);
    WholeNumber number;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        number.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit))
        throw TextFormatError(fmt::format("\"{}\" is not a whole number", original));
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number.magnitude);
    if (result.ec == std::errc::result_out_of_range)
        throw ArithmeticOverflowError(fmt::format("\"{}\" does not fit in 64 bits", original));
    return number;
}

} // namespace Tessivar::Utils
