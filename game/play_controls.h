// SPDX-License-Identifier: MIT
// The buttons, choice boxes and clock: they start, pause and reset play and
// switch the three timers on or off together. None of them draws.
#pragma once

#include "game_state.h"
#include "message.h"
#include "window.h"

namespace game {

// A factor box text whose value is 0: no number is a multiple of it. Its
// content is NotAFactor with the refused text.
class FactorError : public MessageError {
public:
    explicit FactorError(const std::string& text);
};

void StartPlay(GameState& state, const PlayWindow& window);         // "Go!": a fresh board, timers on
void PauseAndReport(GameState& state, const PlayWindow& window);    // "Pause": timers off, the report box
void ClearScoreAndTime(GameState& state, const PlayWindow& window); // "Clear": timers off, counters reset
void ChangeFactor(GameState& state, const PlayWindow& window);      // the factor box changed
void ChangeRange(GameState& state, const PlayWindow& window);       // the range box changed
void ClockTick(GameState& state, const PlayWindow& window);         // one second of play

void ResetCounters(GameState& state, const PlayWindow& window);
PauseReport ReportOf(const GameState& state, const PlayWindow& window);

} // namespace game
