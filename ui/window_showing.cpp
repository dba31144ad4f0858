// SPDX-License-Identifier: MIT
#include "window_showing.h"

#include <QWidget>

void ShowMainWindow(QWidget& window) { window.show(); }

void RunModal(std::unique_ptr<QDialog> box) { box->exec(); }
