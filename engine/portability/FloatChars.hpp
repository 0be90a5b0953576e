#pragma once

#include <charconv>

namespace Engine {

// Text of floating-point numbers: std::to_chars and std::from_chars where the C++ library has them for
// floating point (GCC's), our own under LLVM's libc++, which lacks from_chars for them in every version
// we meet and to_chars in the web toolchain's. The native libc++ build runs these the way the web does.

/// std::to_chars(first, last, value): the shortest text that reads back as `value`, fixed or scientific,
/// whichever is shorter (fixed on a tie).
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
/// std::to_chars(first, last, value, std::chars_format::scientific): the shortest digits in scientific form.
std::to_chars_result ToCharsScientific(char* first, char* last, double value);
std::to_chars_result ToCharsScientific(char* first, char* last, float value);
/// std::from_chars(first, last, value) in the general format: an optional '-', decimal digits with an
/// optional point and exponent, or inf, infinity and nan; out of range leaves `value` alone.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

/// Our own forms of the above, whatever the C++ library: what the functions above use under libc++.
namespace OwnFloatChars {
std::to_chars_result ToChars(char* first, char* last, double value, bool scientific);
std::to_chars_result ToChars(char* first, char* last, float value, bool scientific);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);
} // namespace OwnFloatChars

} // namespace Engine
