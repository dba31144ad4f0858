// SPDX-License-Identifier: MIT
#include "language_face.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>

namespace {

const QHash<QString, QString>& FacesByLanguage()
{
    static const QHash<QString, QString> faces{
        {QStringLiteral("th"), QStringLiteral("Noto Looped Thai UI")},
        {QStringLiteral("ja"), QStringLiteral("VL PGothic")},
        {QStringLiteral("ur"), QStringLiteral("Noto Naskh Arabic UI")},
        {QStringLiteral("zh-CN"), QStringLiteral("WenQuanYi Micro Hei")},
        {QStringLiteral("zh-TW"), QStringLiteral("WenQuanYi Micro Hei")},
        {QStringLiteral("ko"), QStringLiteral("WenQuanYi Micro Hei")},
        {QStringLiteral("am"), QStringLiteral("Noto Sans Ethiopic")},  // carried
    };
    return faces;
}

// The faces a family stands in with: the language's first and no other
// language's, then what the family itself resolves to (resolved), if not
// itself.
void PutFirst(const QString& family, const QString& face, const QString& resolved = {})
{
    // Qt keeps the substitutes' names in lower case.
    QStringList faces = QFont::substitutes(family);
    faces.removeIf([](const QString& other) { return LanguageFaces().contains(other, Qt::CaseInsensitive); });
    if (!resolved.isEmpty() && resolved.compare(family, Qt::CaseInsensitive) != 0) {
        faces.removeAll(resolved.toLower());
        faces.prepend(resolved);
    }
    if (!face.isEmpty()) faces.prepend(face);
    QFont::removeSubstitutions(family);
    QFont::insertSubstitutions(family, faces);
}

} // namespace

const QStringList& LanguageFaces()
{
    static const QStringList faces = [] {
        QStringList all = FacesByLanguage().values();
        all.sort();
        all.removeDuplicates();
        return all;
    }();
    return faces;
}

void UseFaceOf(const QString& language)
{
    const QString face = FacesByLanguage().value(language);
    // The captions' families.
    PutFirst(QStringLiteral("Tahoma"), face);
    PutFirst(QStringLiteral("Liberation Sans"), face);
    // The boxes' and the tooltips' family is often a name the system
    // resolves ("Sans Serif"), whose first substitute then stands in its
    // place: there the language's face comes first, what the name resolves
    // to next for all the face lacks. (Urdu's letters must come from the
    // one face, or their joins break where DejaVu Sans lacks ہ, ے and ۔.)
    // What it resolves to is asked before any face of ours stands in for
    // it, of a font of its own: a font keeps what it loaded.
    static const QString boxes = QGuiApplication::font().family();
    static const QString boxesFace = QFontInfo(QFont(boxes)).family();
    PutFirst(boxes, face, boxesFace);
    // A font once loaded keeps the faces it was loaded with: adding a face
    // and taking it away again makes every font load anew.
    QFontDatabase::removeApplicationFont(
        QFontDatabase::addApplicationFont(QStringLiteral(":/faces/LiberationSans-Regular.ttf")));
}
