// SPDX-License-Identifier: MIT
#include "carried_faces.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

#include "language_face.h"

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
        // A language's own face serves only what the others lack, unless
        // it is the language shown (language_face.h).
        QStringList others;
        for (const QString& family : loaded)
            if (family != captionFace && !LanguageFaces().contains(family)) others.append(family);
        for (const QString& family : loaded)
            if (LanguageFaces().contains(family)) others.append(family);
        if (!others.isEmpty()) QFont::insertSubstitutions(captionFace, others);
        return loaded;
    }();
    return families;
}
