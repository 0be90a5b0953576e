#include "game/utils/objects/Assert.hpp"

namespace Tessivar::Utils {

std::string Assert::GetMethodParams(CallSite site) {
    return std::string(site.arguments);
}

std::string Assert::GetParamName(std::string_view str, int index) {
    // A small scanner rather than a split at every comma: a name such as "a, b" or an argument such as
    // Find(a, b) would otherwise shift every later argument. Angle brackets are left alone, as a
    // comparison cannot be told from a template argument list here.
    int piece = 0;
    int depth = 0;
    char quote = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        if (quote) {
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'')
            quote = c;
        else if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if ((c == ')' || c == ']' || c == '}') && depth > 0)
            --depth;
        else if (c == ',' && depth == 0) {
            if (piece == index)
                return std::string(str.substr(start, i - start));
            ++piece;
            start = i + 1;
        }
    }
    return piece == index ? std::string(str.substr(start)) : std::string();
}

std::string Assert::FailureMessage(CallSite site, std::string_view name, int position,
                                   std::string_view ending) {
    std::string message(name);
    message += ": ";
    message += GetParamName(GetMethodParams(site), position);
    message += ending;
    return message;
}

} // namespace Tessivar::Utils
