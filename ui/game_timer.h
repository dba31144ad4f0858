// SPDX-License-Identifier: MIT
// A timer as the game switches it: on, off and its interval.
#pragma once

#include <QTimer>

#include "window.h"

class GameTimer : public QTimer, public game::Timer {
public:
    GameTimer(int interval, QObject* parent);

    void SetEnabled(bool enabled) override;
    void SetInterval(int milliseconds) override;
};
