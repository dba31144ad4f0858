// SPDX-License-Identifier: MIT
#include "window_icon.h"

#include <QImageReader>
#include <QPixmap>

QIcon WindowIcon()
{
    const QString id = QStringLiteral("io.github.tessmara.Tessmara");
    if (QIcon::hasThemeIcon(id))
        return QIcon::fromTheme(id);
    QIcon builtIn;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        // Read as PNG alone: left to guess, the reader would first ask, and
        // so load, every image-format plugin installed.
        QImageReader reader(QStringLiteral(":/icons/tessmara-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        builtIn.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return builtIn;
}
