// SPDX-License-Identifier: MIT
// A caption of the game as the player's language words it (the game's own
// translation, installed as the game installs it), drawn black on white in
// the one face named, centred in a control's size as a button centres it: a
// test compares it with the control's pixels where OCR cannot read the
// script. Fails when the face is not installed.
//   drawn_caption FACE PIXELS bold|regular WIDTH HEIGHT CONTEXT SOURCE OUT.png
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "translations.h"

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 9) {
        std::fputs("usage: drawn_caption FACE PIXELS bold|regular WIDTH HEIGHT CONTEXT SOURCE OUT.png\n", stderr);
        return 2;
    }
    const ChosenLanguage language = LoadTranslations(application);
    QFont font;
    font.setFamilies({arguments[1]});
    font.setPixelSize(arguments[2].toInt());
    font.setBold(arguments[3] == QLatin1String("bold"));
    // A letter the face lacks shows as its box, not in another face.
    font.setStyleStrategy(QFont::NoFontMerging);
    if (QFontInfo(font).family() != arguments[1]) {
        std::fprintf(stderr, "drawn_caption: the face %s is not installed\n", qPrintable(arguments[1]));
        return 1;
    }
    QImage picture(arguments[4].toInt(), arguments[5].toInt(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setLayoutDirection(language.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QString caption = QCoreApplication::translate(qPrintable(arguments[6]), qPrintable(arguments[7]));
    painter.drawText(picture.rect(), Qt::AlignCenter | Qt::TextShowMnemonic, caption);
    painter.end();
    return picture.save(arguments[8]) ? 0 : 1;
}
