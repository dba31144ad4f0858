// SPDX-License-Identifier: MIT
// Program start: the application, the one window, and the event loop.
#include <QApplication>
#include <QCommandLineParser>
#include <exception>
#include <vector>

#include "cells.h"
#include "language_face.h"
#include "message_boxes.h"
#include "shown_digits.h"
#include "start_options.h"
#include "starting_console.h"
#include "translations.h"
#include "window_icon.h"

namespace {

// --help and --version answer and end the program; the start options set
// the game up (start_options.h); anything else is passed over.
void AddOptions(QCommandLineParser& parser)
{
    //: The description of the program in its --help text.
    parser.setApplicationDescription(
        QCoreApplication::translate("main", "Click the multiples of a factor as the numbers slide down."));
    parser.addHelpOption();
    parser.addVersionOption();
    AddStartOptions(parser);
}

// Answered before the window system is reached, so that they work on a
// terminal without a display.
void AnswerHelpAndVersion(int argc, char* argv[])
{
    std::vector<char*> arguments(argv, argv + argc + 1);  // the application may take some out
    QCoreApplication application(argc, arguments.data());
    LoadTranslations(application, ReadStartOptions(QCoreApplication::arguments()).language);
    QCommandLineParser parser;
    AddOptions(parser);
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help-all"))) return;  // Qt's own options come with the window system
    if (!parser.isSet(QStringLiteral("help")) && !parser.isSet(QStringLiteral("version"))) return;
    UseStartingConsole();
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    parser.showVersion();
}

// Only process() knows Qt's own options (-platform and the rest); it prints them and ends.
void AnswerHelpAll(const QApplication& application)
{
    QCommandLineParser parser;
    AddOptions(parser);
    parser.parse(application.arguments());
    if (!parser.isSet(QStringLiteral("help-all"))) return;
    UseStartingConsole();
    parser.process(QStringList{application.arguments().value(0), QStringLiteral("--help-all")});
}

} // namespace

int main(int argc, char* argv[])
{
    // Only the board needs a window of its own; its siblings stay plain widgets.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication::setApplicationName(QStringLiteral("Tessmara"));
    QApplication::setApplicationVersion(QStringLiteral(TESSMARA_VERSION));
    AnswerHelpAndVersion(argc, argv);
    QApplication application(argc, argv);
    const StartOptions options = ReadStartOptions(QCoreApplication::arguments());
    const ChosenLanguage language = LoadTranslations(application, options.language);
    ShowDigitsOf(language.locale);  // before the window shows a number
    UseFaceOf(language.name);
    QApplication::setOrganizationName(QStringLiteral("Tessmara"));
    QApplication::setOrganizationDomain(QStringLiteral("tessmara.github.io"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tessmara.Tessmara"));
    AnswerHelpAll(application);
    // The window's own icon; menus and docks take the installed ones by name.
    QApplication::setWindowIcon(WindowIcon());
    try {
        TForm1 form;
        Form1 = &form;
        form.show();
        ApplyStartOptions(form, options);
        QApplication::exec();
    } catch (const std::exception& e) {
        ShowErrorMessage(nullptr, QString::fromStdString(e.what()));
    } catch (...) {
        ShowErrorMessage(nullptr, QString());
    }
    return 0;
}
