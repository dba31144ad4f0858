// Program start: the application, the one window, and the event loop.
#include <QApplication>
#include <QIcon>
#include <exception>

#include "cells.h"
#include "message_boxes.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessmara"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tessmara.png")));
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
