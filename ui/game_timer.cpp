// SPDX-License-Identifier: MIT
#include "game_timer.h"

GameTimer::GameTimer(int interval, QObject* parent)
    : QTimer(parent)
{
    setTimerType(Qt::PreciseTimer);  // a row takes its nominal 101 ticks
    setInterval(interval);
}

void GameTimer::SetEnabled(bool enabled)
{
    // start() would begin the period anew; a running timer keeps its own.
    if (!enabled)
        stop();
    else if (!isActive())
        start();
}

void GameTimer::SetInterval(int milliseconds)
{
    setInterval(milliseconds);
}
