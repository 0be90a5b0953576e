#include "game/analytics/MethodName.hpp"

#include <cctype>

namespace Tessivar::Analytics {

namespace {

constexpr std::string_view Blanks = " \t";

std::string_view TrimEnd(std::string_view text) {
    const auto end = text.find_last_not_of(Blanks);
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// The position of the bracket that opens the one closing at `close`, or npos.
std::size_t MatchingOpen(std::string_view text, std::size_t close, char open, char closing) {
    int depth = 0;
    for (std::size_t i = close + 1; i-- > 0;) {
        if (text[i] == closing)
            ++depth;
        else if (text[i] == open && --depth == 0)
            return i;
    }
    return std::string_view::npos;
}

// Template bindings that compilers append: " [with T = int]" or " [T = int]".
std::string_view DropBindings(std::string_view text) {
    text = TrimEnd(text);
    if (text.empty() || text.back() != ']')
        return text;
    const auto open = MatchingOpen(text, text.size() - 1, '[', ']');
    return open == std::string_view::npos ? text : TrimEnd(text.substr(0, open));
}

// Everything before the parameter list, once trailing qualifiers (const, noexcept, &) are dropped.
std::string_view DropParameters(std::string_view text) {
    const auto close = text.rfind(')');
    if (close == std::string_view::npos)
        return text;
    for (char c : text.substr(close + 1))
        if (c != ' ' && c != '&' && (c < 'a' || c > 'z'))
            return text;
    const auto open = MatchingOpen(text, close, '(', ')');
    return open == std::string_view::npos ? text : TrimEnd(text.substr(0, open));
}

// From the last "operator" that starts a name, if any: its spelling is full of brackets.
std::string_view OperatorName(std::string_view text) {
    constexpr std::string_view word = "operator";
    std::string_view found;
    for (auto at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const char before = at == 0 ? ' ' : text[at - 1];
        const auto after = at + word.size();
        const bool startsName = before == ':' || before == ' ' || before == '*' || before == '&';
        const bool endsWord = after == text.size() ||
                              !(std::isalnum(static_cast<unsigned char>(text[after])) || text[after] == '_');
        if (startsName && endsWord)
            found = text.substr(at);
    }
    return found;
}

} // namespace

std::string BareMethodName(std::string_view signature) {
    std::string_view name = DropParameters(DropBindings(signature));
    if (auto op = OperatorName(name); !op.empty())
        return std::string(op);
    if (!name.empty() && name.back() == '>') {
        const auto open = MatchingOpen(name, name.size() - 1, '<', '>');
        if (open != std::string_view::npos)
            name = TrimEnd(name.substr(0, open));
    }
    // The last scope's name: after the last "::", space or declarator mark outside template brackets.
    int depth = 0;
    for (std::size_t i = name.size(); i-- > 0;) {
        const char c = name[i];
        if (c == '>')
            ++depth;
        else if (c == '<')
            --depth;
        else if (depth == 0 && (c == ':' || c == ' ' || c == '*' || c == '&'))
            return std::string(name.substr(i + 1));
    }
    return std::string(name);
}

} // namespace Tessivar::Analytics
