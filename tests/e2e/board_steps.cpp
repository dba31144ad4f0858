// SPDX-License-Identifier: MIT
// The game's window driven step by step from standard input, for screenshots that must match: "tick N", "hide", "show".
#include <QApplication>
#include <QSocketNotifier>
#include <QTest>
#include <cstdio>
#include <iostream>
#include <string>

#include "cells.h"
#include "int_text.h"
#include "random_draw.h"

int main(int argc, char* argv[])
{
    // As the game has it: only the board has a window of its own.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication application(argc, argv);
    gameState = game::InitialGameState();
    TForm1 form;
    Form1 = &form;
    form.show();
    game::RestartRandom();  // after the window, which seeds from the clock
    // The board filled as "Go!" fills it, with no timer running: each tick is one command's.
    for (auto& column : gameState.CellText)
        for (auto& cell : column) cell = game::IntToStr(game::RandomBelow(gameState.RangeTop) + 1);

    QSocketNotifier commands(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        std::string command;
        if (!std::getline(std::cin, command)) {
            QApplication::quit();
            return;
        }
        if (command.rfind("tick ", 0) == 0) {
            // At the animation's pace, for a presenter that skips a frame rather than wait for the compositor.
            for (int n = std::stoi(command.substr(5)); n > 0; --n) {
                form.Timer1Timer();
                QTest::qWait(20);
            }
        } else if (command == "hide") {
            form.hide();
        } else if (command == "show") {
            form.show();
            if (!QTest::qWaitForWindowExposed(&form)) std::cout << "not exposed" << std::endl;
        }
        QApplication::processEvents();
        std::cout << "done " << command << std::endl;
    });
    return QApplication::exec();
}
