// SPDX-License-Identifier: MIT
// Opens the game's window, presses "Clear" and "Go!" as a player would, and
// prints how many animation ticks fire in the given seconds (10 by default)
// and the 95th percentile of the time between two ticks, in milliseconds.
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "cells.h"
#include "game_timer.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    TForm1 form;
    form.show();
    std::vector<qint64> at;
    at.reserve(static_cast<std::size_t>(seconds) * 60);
    QElapsedTimer clock;
    // Counted from the first tick, up to half a period before the window's
    // end, so that the nominal count is exactly seconds * 50.
    QObject::connect(form.Timer1, &QTimer::timeout, [&] {
        if (at.empty()) {
            clock.start();
            QTimer::singleShot(seconds * 1000 - 10, Qt::PreciseTimer, &application, &QApplication::quit);
        }
        at.push_back(clock.nsecsElapsed());
    });
    form.Button3->click();  // from the first reset on, a tick every 20 ms
    form.Button2->click();
    QApplication::exec();
    std::vector<qint64> gaps;
    for (std::size_t i = 1; i < at.size(); ++i) gaps.push_back(at[i] - at[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    const std::size_t rank = (gaps.size() * 95 + 99) / 100;  // nearest rank
    const double p95 = gaps.empty() ? 0 : static_cast<double>(gaps[rank - 1]) / 1e6;
    std::printf("%zu %.2f\n", at.size(), p95);
    return 0;
}
