// SPDX-License-Identifier: MIT
// How a shortcut or a link sets the game up for the day's practice:
//   --factor N     the factor box's text, as if the player had typed N there
//   --up-to N      the range box's text, likewise
//   --show-mins    "Show mins" ticked
//   --lang CODE    the language, ahead of the system's
// The boxes take their texts as the player's, before the first Go!, so a
// text they refuse brings the error box a typed one brings, and the factor or
// the range stays as it was. Everything else on the command line is passed
// over, and the player can change everything afterwards.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QCommandLineParser;
class TForm1;

struct StartOptions {
    std::optional<QString> factor;
    std::optional<QString> upTo;
    bool showMins = false;
    QString language;  // empty: the system's
};

// For --help; needs the translations loaded.
void AddStartOptions(QCommandLineParser& parser);
// The program's arguments, its name first.
StartOptions ReadStartOptions(const QStringList& arguments);
// Once the window is shown: the texts go into the boxes as the player's.
void ApplyStartOptions(TForm1& form, const StartOptions& options);
