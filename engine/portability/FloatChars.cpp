#include "engine/portability/FloatChars.hpp"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace Engine {

namespace OwnFloatChars {

namespace {

template <class T> T ReadBack(const char* text) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

/// Decimal digits and the power of ten of the first one: value = 0.d1d2d3... * 10^(exponent + 1).
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits Parse(const char* scientific) {
    // "d.ddde[+-]x" as printf's %e writes it, sign already taken off.
    Digits out;
    const char* p = scientific;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            out.digits += *p;
    out.exponent = std::atoi(p + 1);
    return out;
}

std::string Scientific(const Digits& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1)
        text += '.' + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return text + exponent;
}

/// `d` one unit of its last digit up or down, keeping the digit count (a carry out of the first digit
/// moves the exponent); nothing when it would reach zero.
bool Step(Digits& d, int direction) {
    for (std::size_t i = d.digits.size(); i-- > 0;) {
        char& c = d.digits[i];
        if (direction > 0 && c < '9') {
            ++c;
            return true;
        }
        if (direction < 0 && c > '0') {
            --c;
            if (i == 0 && c == '0') {
                if (d.digits.size() == 1)
                    return false;
                d.digits.erase(0, 1);
                d.digits += '9';
                --d.exponent;
            }
            return true;
        }
        c = direction > 0 ? '0' : '9';
    }
    if (direction < 0)
        return false;
    d.digits.insert(0, 1, '1');
    d.digits.pop_back();
    ++d.exponent;
    return true;
}

/// The fewest digits that read back as `value` (positive and finite); of those, the nearest to it.
template <class T> Digits Shortest(T value) {
    char text[48];
    for (int precision = 1;; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
        Digits nearest = Parse(text);
        if (ReadBack<T>(text) == value || precision >= std::numeric_limits<T>::max_digits10)
            return nearest;
        // Next to a power of two the neighbours below are closer together than those above, so a
        // neighbour of the nearest digits may read back where the nearest do not.
        for (const int direction : {1, -1}) {
            Digits next = nearest;
            if (Step(next, direction) && ReadBack<T>(Scientific(next).c_str()) == value)
                return next;
        }
    }
}

/// The fixed form; a whole number beyond the shortest digits is written exactly, as the standard's does.
std::string Fixed(const Digits& d, double magnitude) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (d.exponent + 1 >= count) {
        char text[320];
        std::snprintf(text, sizeof text, "%.0f", magnitude);
        return text;
    }
    return d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + '.' +
           d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (last - first < static_cast<std::ptrdiff_t>(text.size()))
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <class T> std::to_chars_result Write(char* first, char* last, T value, bool scientific) {
    std::string text = std::signbit(value) ? "-" : "";
    if (std::isnan(value))
        return Put(first, last, text + "nan");
    if (std::isinf(value))
        return Put(first, last, text + "inf");
    if (value == 0)
        return Put(first, last, text + (scientific ? "0e+00" : "0"));
    const Digits digits = Shortest(std::fabs(value));
    const std::string inScientific = Scientific(digits);
    if (scientific)
        return Put(first, last, text + inScientific);
    const std::string inFixed = Fixed(digits, std::fabs(static_cast<double>(value)));
    return Put(first, last, text + (inFixed.size() <= inScientific.size() ? inFixed : inScientific));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool StartsWithWord(const char* at, const char* last, const char* word) {
    for (; *word; ++word, ++at)
        if (at == last || (*at | 0x20) != *word)
            return false;
    return true;
}

/// Where the longest number of the general format that starts at `first` ends; `first` if none does.
const char* NumberEnd(const char* first, const char* last) {
    const char* at = first;
    if (at != last && *at == '-')
        ++at;
    if (StartsWithWord(at, last, "infinity"))
        return at + 8;
    if (StartsWithWord(at, last, "inf"))
        return at + 3;
    if (StartsWithWord(at, last, "nan")) {
        at += 3;
        // nan(chars): letters, digits and underscores; without the closing parenthesis it is plain nan.
        if (at != last && *at == '(') {
            const char* close = at + 1;
            while (close != last &&
                   (IsDigit(*close) || std::isalpha(static_cast<unsigned char>(*close)) || *close == '_'))
                ++close;
            if (close != last && *close == ')')
                return close + 1;
        }
        return at;
    }
    const char* digitsStart = at;
    while (at != last && IsDigit(*at))
        ++at;
    bool anyDigit = at != digitsStart;
    if (at != last && *at == '.') {
        const char* fraction = ++at;
        while (at != last && IsDigit(*at))
            ++at;
        anyDigit = anyDigit || at != fraction;
    }
    if (!anyDigit)
        return first;
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-'))
            ++exponent;
        const char* exponentDigits = exponent;
        while (exponent != last && IsDigit(*exponent))
            ++exponent;
        if (exponent != exponentDigits)
            at = exponent;
    }
    return at;
}

template <class T> std::from_chars_result Read(const char* first, const char* last, T& value) {
    const char* end = NumberEnd(first, last);
    if (end == first)
        return {first, std::errc::invalid_argument};
    const std::string text(first, end);
    errno = 0;
    char* stop = nullptr;
    T parsed;
    if constexpr (std::is_same_v<T, float>)
        parsed = std::strtof(text.c_str(), &stop);
    else
        parsed = std::strtod(text.c_str(), &stop);
    // A result too large, or too small to be anything but zero; a tiny but non-zero one is kept.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

} // namespace

std::to_chars_result ToChars(char* first, char* last, double value, bool scientific) {
    return Write(first, last, value, scientific);
}
std::to_chars_result ToChars(char* first, char* last, float value, bool scientific) {
    return Write(first, last, value, scientific);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return Read(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return Read(first, last, value);
}

} // namespace OwnFloatChars

#if defined(_LIBCPP_VERSION)
std::to_chars_result ToChars(char* first, char* last, double value) {
    return OwnFloatChars::ToChars(first, last, value, false);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
    return OwnFloatChars::ToChars(first, last, value, false);
}
std::to_chars_result ToCharsScientific(char* first, char* last, double value) {
    return OwnFloatChars::ToChars(first, last, value, true);
}
std::to_chars_result ToCharsScientific(char* first, char* last, float value) {
    return OwnFloatChars::ToChars(first, last, value, true);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return OwnFloatChars::FromChars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return OwnFloatChars::FromChars(first, last, value);
}
#else
std::to_chars_result ToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result ToCharsScientific(char* first, char* last, double value) {
    return std::to_chars(first, last, value, std::chars_format::scientific);
}
std::to_chars_result ToCharsScientific(char* first, char* last, float value) {
    return std::to_chars(first, last, value, std::chars_format::scientific);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
#endif

} // namespace Engine
