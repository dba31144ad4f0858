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
    };
    return faces;
}

// The faces a family stands in with: the language's first and no other
// language's, behind what the family itself resolves to (keptAhead).
void PutFirst(const QString& family, const QString& face, const QString& keptAhead = {})
{
    QStringList faces = QFont::substitutes(family);
    faces.removeIf([](const QString& other) { return LanguageFaces().contains(other); });
    if (!face.isEmpty()) faces.prepend(face);
    if (!keptAhead.isEmpty() && keptAhead != family) {
        faces.removeAll(keptAhead);
        faces.prepend(keptAhead);
    }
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
    // resolves ("Sans Serif"): what it resolves to stays first, or the
    // language's face would take its place.
    const QFont shown = QGuiApplication::font();
    PutFirst(shown.family(), face, QFontInfo(shown).family());
    // A font once loaded keeps the faces it was loaded with: adding a face
    // and taking it away again makes every font load anew.
    QFontDatabase::removeApplicationFont(
        QFontDatabase::addApplicationFont(QStringLiteral(":/faces/LiberationSans-Regular.ttf")));
}
