// SPDX-License-Identifier: MIT
#include "play_controls.h"

#include "int_text.h"
#include "random_draw.h"
#include "score.h"
#include "wrapping.h"

namespace game {

namespace {

constexpr int ResetTickInterval = 20;  // ms; from the first reset on, for the rest of the run

void SwitchTimers(const PlayWindow& window, bool enabled)
{
    window.Timer1.SetEnabled(enabled);
    window.Timer2.SetEnabled(enabled);
    window.Timer3.SetEnabled(enabled);
}

} // namespace

FactorError::FactorError(const std::string& text)
    : MessageError(NotAFactor{text})
{
}

void StartPlay(GameState& state, const PlayWindow& window)
{
    // With RangeTop 100 the draw is 0..99 and the cell 1..100. A RangeTop of 0 makes every cell 1,
    // and -5 gives 1..5, since RandomBelow never returns a negative.
    for (auto& column : state.CellText)
        for (auto& cell : column) cell = IntToStr(WrapAdd(RandomBelow(state.RangeTop), 1));
    SwitchTimers(window, true);
}

// The boxes' texts as they stand, not Factor and RangeTop.
PauseReport ReportOf(const GameState& state, const PlayWindow& window)
{
    return {state.Minutes, state.Seconds, window.controls.FactorBoxText(), window.controls.RangeBoxText(),
            state.BestScore};
}

void PauseAndReport(GameState& state, const PlayWindow& window)
{
    // Stopped first, so that no tick changes the state while ShowMessage waits for the box to be
    // closed.
    SwitchTimers(window, false);
    window.messages.ShowMessage(ReportOf(state, window));
}

void ClearScoreAndTime(GameState& state, const PlayWindow& window)
{
    SwitchTimers(window, false);
    ResetCounters(state, window);
}

void ChangeFactor(GameState& state, const PlayWindow& window)
{
    // The timers go off even if the text is then refused: either throw below leaves play stopped,
    // with Factor, the label and the counters as they were.
    SwitchTimers(window, false);
    const std::string text = window.controls.FactorBoxText();
    const std::int32_t factor = StrToInt(text);
    // Refused like a non-number, before anything changes: every press and
    // every row advance would divide by it.
    if (factor == 0) throw FactorError(text);
    state.Factor = factor;
    window.controls.SetFactorLabel(IntToStr(state.Factor));
    ResetCounters(state, window);
}

void ChangeRange(GameState& state, const PlayWindow& window)
{
    SwitchTimers(window, false);
    // A refused text throws before RangeTop or the counters change. Zero and negative values are
    // accepted, and CellText keeps its present numbers.
    state.RangeTop = StrToInt(window.controls.RangeBoxText());
    ResetCounters(state, window);
}

void ResetCounters(GameState& state, const PlayWindow& window)
{
    WriteScore(window.scoreBox, 0);
    window.Timer1.SetInterval(ResetTickInterval);
    state.Minutes = 0;
    state.Seconds = 0;
    state.BestScore = 0;
}

void ClockTick(GameState& state, const PlayWindow& window)
{
    state.Seconds = WrapAdd(state.Seconds, 1);
    if (state.Seconds != 60) return;
    state.Minutes = WrapAdd(state.Minutes, 1);
    state.Seconds = 0;
    // This comes last so that a report made by the click reads the finished carry: after 0 min 59
    // s it finds 1 and 0, not 0 and 60.
    if (window.controls.ShowMinsChecked()) window.controls.ClickPause();
}

} // namespace game
