// SPDX-License-Identifier: MIT
#include "int_text.h"

#include <cstdint>
#include <limits>

namespace game {

ConversionError::ConversionError(const std::string& text)
    : MessageError(NotAnInteger{text})
{
}

std::int32_t StrToInt(const std::string& text)
{
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size()) throw ConversionError(text);

    // The magnitude stops growing as soon as it leaves the 32-bit range, so a
    // long run of digits cannot overflow the accumulator either.
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                        : std::int64_t{std::numeric_limits<std::int32_t>::max()};
    std::int64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') throw ConversionError(text);
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) throw ConversionError(text);
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::string IntToStr(std::int32_t value)
{
    return std::to_string(value);
}

} // namespace game
