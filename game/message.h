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

// A refused text, shown to the player in the error box. what() says it in
// English, for logs and for whatever has no window to word it.
class MessageError : public std::runtime_error {
public:
    MessageError(Message content, const std::string& english);
    const Message& Content() const { return content_; }

private:
    Message content_;
};

} // namespace game
