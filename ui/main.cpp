// SPDX-License-Identifier: MIT
// Program start: the application, the one window, and the event loop.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <exception>
#include <vector>

#include "cells.h"
#include "message_boxes.h"
#include "translations.h"

namespace {

// The game takes no command line: --help and --version answer and end the
// program; anything else is passed over.
void AddOptions(QCommandLineParser& parser)
{
    //: The description of the program in its --help text.
    parser.setApplicationDescription(
        QCoreApplication::translate("main", "Click the multiples of a factor as the numbers slide down."));
    parser.addHelpOption();
    parser.addVersionOption();
}

// Answered before the window system is reached, so that they work on a
// terminal without a display.
void AnswerHelpAndVersion(int argc, char* argv[])
{
    std::vector<char*> arguments(argv, argv + argc + 1);  // the application may take some out
    QCoreApplication application(argc, arguments.data());
    LoadTranslations(application);
    QCommandLineParser parser;
    AddOptions(parser);
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help-all"))) return;  // Qt's own options come with the window system
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
}

// Only process() knows Qt's own options (-platform and the rest); it prints them and ends.
void AnswerHelpAll(const QApplication& application)
{
    QCommandLineParser parser;
    AddOptions(parser);
    parser.parse(application.arguments());
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(QStringList{application.arguments().value(0), QStringLiteral("--help-all")});
}

// Read as PNG, which Qt reads itself: left to find the format, the reader
// would load every image plugin to ask it first.
QIcon WindowIcon()
{
    QImageReader reader(QStringLiteral(":/icons/tessmara-64.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication::setApplicationName(QStringLiteral("Tessmara"));
    QApplication::setApplicationVersion(QStringLiteral(TESSMARA_VERSION));
    AnswerHelpAndVersion(argc, argv);
    QApplication application(argc, argv);
    LoadTranslations(application);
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
        QApplication::exec();
    } catch (const std::exception& e) {
        ShowErrorMessage(nullptr, QString::fromStdString(e.what()));
    } catch (...) {
        ShowErrorMessage(nullptr, QString());
    }
    return 0;
}
