// SPDX-License-Identifier: MIT
#include "message.h"

#include <utility>

namespace game {

namespace {

// std::visit needs an overload for each alternative, so a Message kind added without one here
// fails to compile.
struct Names {
    const char* operator()(const PauseReport&) const { return "PauseReport"; }
    const char* operator()(const NotAnInteger&) const { return "NotAnInteger"; }
    const char* operator()(const NotAFactor&) const { return "NotAFactor"; }
};

} // namespace

const char* KindName(const Message& message) { return std::visit(Names{}, message); }

// The base is built before the member, so KindName reads content before it is moved from.
MessageError::MessageError(Message content)
    : std::runtime_error(KindName(content)), content_(std::move(content))
{
}

} // namespace game
