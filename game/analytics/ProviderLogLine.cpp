#include "game/analytics/ProviderLogLine.hpp"

namespace Tessivar::Analytics {

// Separators go by position, not by which value sits where: an argument that recurs (the same text twice,
// two empty values) is still joined with ", " like any other.
std::string ProviderLogLineOfTexts(std::string_view operation, std::span<const std::string> texts) {
    std::string line(ProviderLogPrefix);
    line += operation;
    line += '(';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        line += i == 0 ? " " : ", ";
        line += texts[i];
    }
    if (!texts.empty())
        line += ' ';
    line += ')';
    return line;
}

} // namespace Tessivar::Analytics
