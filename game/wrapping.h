// SPDX-License-Identifier: MIT
// Signed 32-bit arithmetic that wraps as two's complement does, so that no
// number a player can type or score can reach undefined behaviour.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace game {

constexpr std::int32_t Wrap(std::int64_t value)
{
    // Conversion to a narrower signed type is modular since C++20.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) { return Wrap(std::int64_t{a} + b); }
constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) { return Wrap(std::int64_t{a} - b); }
constexpr std::int32_t WrapNeg(std::int32_t a) { return Wrap(-std::int64_t{a}); }

// Truncating division; -2147483648 div -1 wraps back to -2147483648.
constexpr std::int32_t Quotient(std::int32_t a, std::int32_t b)
{
    if (b == 0) throw std::domain_error("division by zero");
    return Wrap(std::int64_t{a} / b);
}

// Remainder of truncating division; it takes the sign of a.
constexpr std::int32_t Remainder(std::int32_t a, std::int32_t b)
{
    if (b == 0) throw std::domain_error("division by zero");
    return static_cast<std::int32_t>(std::int64_t{a} % b);
}

} // namespace game
