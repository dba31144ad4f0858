// SPDX-License-Identifier: MIT
// The window's icon: the installed one of the desktop's theme, or the game's own.
#pragma once

#include <QIcon>

// Every size the theme has, or every size built into the program.
QIcon WindowIcon();
