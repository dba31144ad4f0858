// SPDX-License-Identifier: MIT
// Systems where a window program writes to its terminal like any other.
#include "starting_console.h"

void UseStartingConsole() {}
