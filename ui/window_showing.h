// SPDX-License-Identifier: MIT
// How the window and its boxes come on screen. A desktop shows the window in
// its frame and runs each box in an event loop of its own until it closes; a
// web page has no frame, and the browser's loop allows no second one.
// window_showing.cpp is the plain way, window_showing_web.cpp the page's.
#pragma once

#include <QDialog>
#include <memory>

class QWidget;

void ShowMainWindow(QWidget& window);
// Shows a modal box; it is gone once closed.
void RunModal(std::unique_ptr<QDialog> box);
