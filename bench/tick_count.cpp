// Opens the game's window, presses "Clear" and "Go!" as a player would, and
// prints how many animation ticks fire in the given seconds (10 by default).
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "cells.h"
#include "game_timer.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    TForm1 form;
    form.show();
    int ticks = 0;
    // Counted from the first tick, up to half a period before the window's
    // end, so that the nominal count is exactly seconds * 50.
    QObject::connect(form.Timer1, &QTimer::timeout, [&] {
        if (ticks++ == 0) QTimer::singleShot(seconds * 1000 - 10, Qt::PreciseTimer, &application, &QApplication::quit);
    });
    form.Button3->click();  // from the first reset on, a tick every 20 ms
    form.Button2->click();
    QApplication::exec();
    std::printf("%d\n", ticks);
    return 0;
}
