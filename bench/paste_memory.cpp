// SPDX-License-Identifier: MIT
// Pastes a long run of digits into the factor box again and again, as a
// player might, closing each error box, and prints the resident memory
// before and after in MB: "before after". By default each paste is as long
// as the box takes (1 024); a longer one is refused whole.
//   paste_memory [PASTES] [CHARACTERS]
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "cells.h"
#include "choice_box.h"

namespace {

double ResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const int pastes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const int characters = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1024;
    TForm1 form;
    form.show();
    QTimer boxCloser;
    QObject::connect(&boxCloser, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Ok)->click();
    });
    boxCloser.start(1);
    QApplication::processEvents();

    const double before = ResidentMegabytes();
    QLineEdit* field = form.ComboBox1->lineEdit();
    for (int i = 0; i < pastes; ++i) {
        // A different digit each time, so that no two pastes are the same text.
        QApplication::clipboard()->setText(QString(characters, QChar('1' + i % 9)));
        field->selectAll();
        field->paste();
        QApplication::processEvents();
    }
    std::printf("%.1f %.1f\n", before, ResidentMegabytes());
    return 0;
}
