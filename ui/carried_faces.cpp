// SPDX-License-Identifier: MIT
#include "carried_faces.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

const QStringList& LoadCarriedFaces()
{
    static const QStringList families = [] {
        const QString captionFace = QStringLiteral("Liberation Sans");
        QStringList loaded;
        const QDir faces(QStringLiteral(":/faces"));
        for (const QString& file : faces.entryList(QDir::Files, QDir::Name))
            for (const QString& family : QFontDatabase::applicationFontFamilies(
                     QFontDatabase::addApplicationFont(faces.filePath(file))))
                if (!loaded.contains(family)) loaded.append(family);
        QStringList others = loaded;
        others.removeAll(captionFace);
        if (!others.isEmpty()) QFont::insertSubstitutions(captionFace, others);
        return loaded;
    }();
    return families;
}
