// SPDX-License-Identifier: MIT
// The player's language: the game's own translation and Qt's, when shipped.
#pragma once

class QCoreApplication;

// Installs the translations for the first of the system's languages that is
// English or one the game ships; English needs none. Called once, right
// after the application is made.
void LoadTranslations(QCoreApplication& application);
