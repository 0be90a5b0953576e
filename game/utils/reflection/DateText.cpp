#include "game/utils/reflection/DateText.hpp"

#include "game/utils/reflection/NumberText.hpp"
#include "game/utils/reflection/ReflectionErrors.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace Tessivar::Utils {

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string Padded(int value, std::size_t width) {
    return fmt::format("{:0{}}", value, width);
}

/// A cursor over the text being read as a date.
class DateReader {
public:
    explicit DateReader(std::string_view text_) : text(text_) {}

    bool AtEnd() const { return position == text.size(); }
    bool Take(char c) {
        if (position < text.size() && text[position] == c) {
            ++position;
            return true;
        }
        return false;
    }
    /// Reads `min` to `max` digits; returns the count read (0 when fewer than `min`).
    int Digits(int min, int max, int& value) {
        int count = 0;
        value = 0;
        while (count < max && position < text.size() && text[position] >= '0' && text[position] <= '9') {
            value = value * 10 + (text[position] - '0');
            ++position;
            ++count;
        }
        return count >= min ? count : 0;
    }

private:
    std::string_view text;
    std::size_t position = 0;
};

bool ReadTime(DateReader& reader, Engine::CalendarParts& parts, std::int64_t& fractionTicks) {
    if (reader.AtEnd())
        return true;
    if (!reader.Take(' ') && !reader.Take('T'))
        return false;
    if (!reader.Digits(1, 2, parts.hour) || !reader.Take(':') || !reader.Digits(1, 2, parts.minute))
        return false;
    if (reader.Take(':')) {
        if (!reader.Digits(1, 2, parts.second))
            return false;
        if (reader.Take('.')) {
            int fraction = 0;
            const int count = reader.Digits(1, 7, fraction);
            if (!count)
                return false;
            fractionTicks = fraction;
            for (int i = count; i < 7; ++i)
                fractionTicks *= 10;
        }
    }
    return reader.AtEnd();
}

bool ReadYearFirst(std::string_view text, Engine::CalendarParts& parts, std::int64_t& fractionTicks) {
    DateReader reader(text);
    return reader.Digits(1, 4, parts.year) && reader.Take('-') && reader.Digits(1, 2, parts.month) &&
           reader.Take('-') && reader.Digits(1, 2, parts.day) && ReadTime(reader, parts, fractionTicks);
}

bool ReadMonthFirst(std::string_view text, Engine::CalendarParts& parts, std::int64_t& fractionTicks) {
    DateReader reader(text);
    return reader.Digits(1, 2, parts.month) && reader.Take('/') && reader.Digits(1, 2, parts.day) &&
           reader.Take('/') && reader.Digits(1, 4, parts.year) && ReadTime(reader, parts, fractionTicks);
}

} // namespace

std::string FormatDateTime(const Engine::DateTime& value, std::string_view pattern) {
    const Engine::CalendarParts parts = value.Parts();
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            const std::size_t close = pattern.find('\'', i + 1);
            if (close == std::string_view::npos)
                throw std::invalid_argument(fmt::format("Unclosed quote in date pattern \"{}\"", pattern));
            out.append(pattern.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (!IsLetter(c)) {
            out += c;
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        auto twoAtMost = [&](int field) {
            if (run > 2)
                throw std::invalid_argument(fmt::format("Unsupported run \"{}\" in date pattern \"{}\"",
                                                        pattern.substr(i, run), pattern));
            return Padded(field, run);
        };
        switch (c) {
        case 'y':
            out += run <= 2 ? Padded(parts.year % 100, run) : Padded(parts.year, run);
            break;
        case 'M':
            out += twoAtMost(parts.month);
            break;
        case 'd':
            out += twoAtMost(parts.day);
            break;
        case 'H':
            out += twoAtMost(parts.hour);
            break;
        case 'm':
            out += twoAtMost(parts.minute);
            break;
        case 's':
            out += twoAtMost(parts.second);
            break;
        case 'f': {
            if (run > 7)
                throw std::invalid_argument(fmt::format("Too many f in date pattern \"{}\"", pattern));
            std::int64_t fraction = value.Ticks() % Engine::TimeSpan::TicksPerSecond;
            for (std::size_t k = run; k < 7; ++k)
                fraction /= 10;
            out += fmt::format("{:0{}}", fraction, run);
            break;
        }
        default:
            throw std::invalid_argument(
                fmt::format("Unsupported letter '{}' in date pattern \"{}\"", c, pattern));
        }
        i += run;
    }
    return out;
}

Engine::DateTime ParseDateTime(std::string_view original) {
    const std::string_view text = TrimWhiteSpace(original);
    Engine::CalendarParts parts;
    std::int64_t fractionTicks = 0;
    if (!ReadYearFirst(text, parts, fractionTicks)) {
        parts = {};
        fractionTicks = 0;
        if (!ReadMonthFirst(text, parts, fractionTicks))
            throw TextFormatError(fmt::format("\"{}\" is not a date and time", original));
    }
    try {
        return Engine::DateTime::FromParts(parts).AddTicks(fractionTicks);
    } catch (const std::out_of_range& error) {
        throw TextFormatError(fmt::format("\"{}\" is not a valid date and time: {}", original, error.what()));
    }
}

} // namespace Tessivar::Utils
