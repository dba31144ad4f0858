// SPDX-License-Identifier: MIT
// Where --help and --version write: the terminal the program was started
// from. Only Windows needs work for it (window programs get no console
// there); the other systems keep the plain version of this file.
#pragma once

// Leads standard output and error to the console that started the program,
// when they lead nowhere yet. Where there is no console to reach, the texts
// go into a message box instead.
void UseStartingConsole();
