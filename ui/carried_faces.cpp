// SPDX-License-Identifier: MIT
#include "carried_faces.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

void LoadCarriedFaces()
{
    const QString captionFace = QStringLiteral("Liberation Sans");
    QStringList others;
    const QDir faces(QStringLiteral(":/faces"));
    for (const QString& file : faces.entryList(QDir::Files, QDir::Name)) {
        const int id = QFontDatabase::addApplicationFont(faces.filePath(file));
        for (const QString& family : QFontDatabase::applicationFontFamilies(id))
            if (family != captionFace && !others.contains(family)) others.append(family);
    }
    if (!others.isEmpty()) QFont::insertSubstitutions(captionFace, others);
}
