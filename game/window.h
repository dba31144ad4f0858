// SPDX-License-Identifier: MIT
// What the game needs of its window, and which window event runs which
// operation:
//  - a mouse press on the board            -> BoardHit          (board_hit.h)
//  - a tick of Timer1, the animation timer -> AnimationTick     (animation.h)
//  - a tick of Timer2, the re-aim timer    -> ReaimFrame        (animation.h)
//  - a tick of Timer3, the clock timer     -> ClockTick         (play_controls.h)
//  - "Go!", "Pause", "Clear"               -> StartPlay, PauseAndReport, ClearScoreAndTime
//  - a change of the factor or range box   -> ChangeFactor, ChangeRange
// Each event runs one operation to its end before the next; only the drawing
// operations touch the board surface, and the timers are switched as a group
// by the play controls alone.
#pragma once

#include <string>

#include "message.h"

namespace game {

// The read-only box whose text is the score.
class ScoreBox {
public:
    virtual ~ScoreBox() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

class Timer {
public:
    virtual ~Timer() = default;
    // Switching on a timer that is already on keeps its period running.
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetInterval(int milliseconds) = 0;
};

// The side panel as the play controls see it.
class PanelControls {
public:
    virtual ~PanelControls() = default;
    virtual std::string FactorBoxText() const = 0;     // ComboBox1
    virtual std::string RangeBoxText() const = 0;      // ComboBox2
    virtual void SetFactorLabel(const std::string& caption) = 0;  // Label4
    virtual bool ShowMinsChecked() const = 0;          // CheckBox1
    virtual void ClickPause() = 0;                     // Button1, as if pressed
};

class MessageBox {
public:
    virtual ~MessageBox() = default;
    // A modal box with the message worded and one OK button; returns once it
    // is closed.
    virtual void ShowMessage(const Message& message) = 0;
};

// The parts of the window the play controls reach.
struct PlayWindow {
    ScoreBox& scoreBox;
    Timer& Timer1;  // animation
    Timer& Timer2;  // re-aim
    Timer& Timer3;  // clock
    PanelControls& controls;
    MessageBox& messages;
};

} // namespace game
