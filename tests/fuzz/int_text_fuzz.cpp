// SPDX-License-Identifier: MIT
// The integer conversion against a plain reading of its rule: an optional
// sign, then one or more decimal digits, within the signed 32-bit range.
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
        Check(game::StrToInt(written) == value);
        Check(written == std::to_string(static_cast<long long>(value)));
    } catch (const game::ConversionError& error) {
        Check(!expected);
        // what() is a C string: a text with a NUL in it reads as far as the NUL.
        const std::string message = "'" + text + "' is not a valid integer value";
        Check(std::strcmp(error.what(), message.c_str()) == 0);
        // The window words the content; it holds the whole text, NULs and all.
        const auto* content = std::get_if<game::NotAnInteger>(&error.Content());
        Check(content && content->Text == text);
    }
    return 0;
}
