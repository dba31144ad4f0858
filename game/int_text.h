// SPDX-License-Identifier: MIT
// Numbers held as decimal text: the strict conversion every typed or stored
// number goes through, and its failure.
#pragma once

#include <cstdint>
#include <string>

#include "message.h"

namespace game {

// Its content is NotAnInteger with the refused text.
class ConversionError : public MessageError {
public:
    explicit ConversionError(const std::string& text);
};

// An optional sign followed by decimal digits, within the signed 32-bit range;
// anything else (empty, spaces, hexadecimal, too large) throws ConversionError.
std::int32_t StrToInt(const std::string& text);

std::string IntToStr(std::int32_t value);

} // namespace game
