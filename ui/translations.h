// SPDX-License-Identifier: MIT
// The player's language: the game's own translation and Qt's, when shipped.
#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

// The language the texts are shown in: the BCP 47 name of the translation ("de", "pt-BR", "zh-TW"; "en" for the
// game's own English), and whether it is written right to left.
struct ChosenLanguage {
    QString name;
    bool rightToLeft = false;
    QLocale locale;  // as the system names it, with its place: ar_EG or ar_MA
};

// Installs the translations for the first of the languages that is English
// or one the game ships, the one asked for (a BCP 47 or POSIX name, or
// empty) ahead of the system's; English needs none. Called once, right
// after the application is made.
ChosenLanguage LoadTranslations(QCoreApplication& application, const QString& asked = {});
