#pragma once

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

} // namespace Tessivar::Utils
