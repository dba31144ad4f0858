// SPDX-License-Identifier: MIT
// The integer conversions against plain readings of their rules: an optional
// sign, then one or more decimal digits, within the signed 32-bit range; and
// back, a "-" for a negative value, then its digits without leading zeros.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <variant>

#include "int_text.h"

namespace {

// The magnitude as digits without leading zeros, compared with the limit as
// text, so that no arithmetic can overflow on the way.
std::optional<std::int64_t> ReferenceValue(const std::string& text)
{
    std::size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) pos = 1;
    if (pos == text.size()) return std::nullopt;
    for (std::size_t i = pos; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    std::string digits = text.substr(pos);
    digits.erase(0, digits.find_first_not_of('0'));
    const std::string limit = negative ? "2147483648" : "2147483647";
    if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit)) return std::nullopt;
    const std::int64_t magnitude = digits.empty() ? 0 : std::stoll(digits);
    return negative ? -magnitude : magnitude;
}

// The decimal text of a value, written digit by digit from its magnitude
// (held wider, so that the smallest value has one too).
std::string ReferenceText(std::int32_t value)
{
    std::int64_t magnitude = value < 0 ? -std::int64_t{value} : std::int64_t{value};
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude > 0);
    return value < 0 ? "-" + digits : digits;
}

void Check(bool ok)
{
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int64_t> expected = ReferenceValue(text);
    try {
        const std::int32_t value = game::StrToInt(text);
        Check(expected && *expected == value);
        const std::string written = game::IntToStr(value);
        Check(written == ReferenceText(value));
        Check(game::StrToInt(written) == value);
    } catch (const game::ConversionError& error) {
        Check(!expected);
        // The window words the content; it holds the whole text, NULs and all.
        const auto* content = std::get_if<game::NotAnInteger>(&error.Content());
        Check(content && content->Text == text);
        Check(std::strcmp(error.what(), "NotAnInteger") == 0);
    }
    // Any value at all, not only those a text gives: the first four bytes.
    if (size >= 4) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, data, 4);
        const auto value = static_cast<std::int32_t>(bits);
        Check(game::IntToStr(value) == ReferenceText(value));
    }
    return 0;
}
