#pragma once

#include <locale>

namespace ReflectionTests {

/// A culture that writes 1234.5 as "1.234,5".
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
};

/// Makes `locale` the process's global locale while it lives.
class ScopedGlobalLocale {
public:
    explicit ScopedGlobalLocale(const std::locale& locale) : previous(std::locale::global(locale)) {}
    ~ScopedGlobalLocale() { std::locale::global(previous); }
    ScopedGlobalLocale(const ScopedGlobalLocale&) = delete;
    ScopedGlobalLocale& operator=(const ScopedGlobalLocale&) = delete;

    static std::locale CommaCulture() { return std::locale(std::locale::classic(), new CommaDecimal); }

private:
    std::locale previous;
};

} // namespace ReflectionTests
