// SPDX-License-Identifier: MIT
#include "message.h"

#include <utility>

namespace game {

MessageError::MessageError(Message content, const std::string& english)
    : std::runtime_error(english), content_(std::move(content))
{
}

} // namespace game
