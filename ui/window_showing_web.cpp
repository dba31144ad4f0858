// SPDX-License-Identifier: MIT
#include "window_showing.h"

#include <QApplication>
#include <QFont>
#include <QWidget>

// The page's canvas is the window's client area, sized to it: the window
// fills it without a frame, as the desktop's client area. A page has no
// faces but those the program carries: the boxes take the captions' face.
void ShowMainWindow(QWidget& window)
{
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 10));
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.showFullScreen();
}

// open() returns at once; the box blocks input to the window until OK or
// Return closes it, then deletes itself.
void RunModal(std::unique_ptr<QDialog> box)
{
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (!box->parentWidget()) box->setWindowModality(Qt::ApplicationModal);
    box.release()->open();
}
