// SPDX-License-Identifier: MIT
// Program start: the application, the one window, and the event loop.
#include <QApplication>
#include <QCommandLineParser>
#include <exception>

#include "cells.h"
#include "message_boxes.h"
#include "window_icon.h"

namespace {

// The game takes no command line: --help and --version answer and end the
// program; anything else is passed over.
void AnswerCommandLine(const QApplication& application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Click the multiples of a factor as the numbers slide down."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.parse(application.arguments());
    // Only process() knows Qt's own options; it prints them and ends.
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(QStringList{application.arguments().value(0), QStringLiteral("--help-all")});
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
}

} // namespace

int main(int argc, char* argv[])
{
    // Only the board needs a window of its own; its siblings stay plain widgets.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessmara"));
    QApplication::setApplicationVersion(QStringLiteral(TESSMARA_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Tessmara"));
    QApplication::setOrganizationDomain(QStringLiteral("tessmara.github.io"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tessmara.Tessmara"));
    AnswerCommandLine(application);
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
