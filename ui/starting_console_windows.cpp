// SPDX-License-Identifier: MIT
// Windows: a window program starts without a console. Started from one (a
// Command Prompt, PowerShell) it writes there; started from the desktop, Qt
// shows the text in a message box.
#include "starting_console.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <windows.h>

void UseStartingConsole()
{
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    // Output sent to a file or a pipe stays there.
    bool console = out != nullptr && out != INVALID_HANDLE_VALUE;
    if (!console && AttachConsole(ATTACH_PARENT_PROCESS)) {
        console = std::freopen("CONOUT$", "w", stdout) != nullptr;
        std::freopen("CONOUT$", "w", stderr);
    }
    // Qt's own guess looks for a console window alone, and would put even
    // redirected output into a box.
    if (console) qputenv("QT_COMMAND_LINE_PARSER_NO_GUI_MESSAGE_BOXES", QByteArray("1"));
}
