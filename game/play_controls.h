// SPDX-License-Identifier: MIT
// The buttons, choice boxes and clock: they start, pause and reset play and
// switch the three timers on or off together. None of them draws.
#pragma once

#include <stdexcept>
#include <string>

#include "game_state.h"
#include "window.h"

namespace game {

// A factor box text whose value is 0: no number is a multiple of it.
class FactorError : public std::runtime_error {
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
std::string PauseReport(const GameState& state, const PlayWindow& window);

} // namespace game
