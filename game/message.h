// SPDX-License-Identifier: MIT
// What the game tells the player, as data: a kind with its values, the
// player's own texts kept apart, for the window to word.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

namespace game {

// "Pause": the time played, the two boxes' texts as they stand, the best score.
struct PauseReport {
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;
    std::string FactorText;
    std::string RangeText;
    std::int32_t BestScore = 0;
    friend bool operator==(const PauseReport&, const PauseReport&) = default;
};

// A text that is no integer: typed into a box, or an empty cell pressed.
struct NotAnInteger {
    std::string Text;
    friend bool operator==(const NotAnInteger&, const NotAnInteger&) = default;
};

// A factor box text whose value is 0.
struct NotAFactor {
    std::string Text;
    friend bool operator==(const NotAFactor&, const NotAFactor&) = default;
};

using Message = std::variant<PauseReport, NotAnInteger, NotAFactor>;

// The name of a message's kind, for a log: "NotAnInteger" and so on.
const char* KindName(const Message& message);

// A refused text, shown to the player in the error box. It carries what to
// say, never how: the window words it. what() names the kind, for a log.
class MessageError : public std::runtime_error {
public:
    explicit MessageError(Message content);
    const Message& Content() const { return content_; }

private:
    Message content_;
};

} // namespace game
