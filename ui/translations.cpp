// SPDX-License-Identifier: MIT
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace {

// Qt lays the application out right to left when a translation says so
// here; the game's own says it too, so its window follows its language
// where Qt's translations are not installed.
//: "LTR", or "RTL" for a language written right to left: the window is then
//: mirrored, as the desktop mirrors a program.
[[maybe_unused]] const char* const LayoutDirection = QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

// Chinese is shipped, by the game and by Qt, once in each script, under the
// name of the place that writes it most: zh_CN and zh_TW. QTranslator looks
// only for the locale's own names and their shortenings (zh_Hant_HK,
// zh_Hant, zh, zh_HK), which miss both, so Chinese goes by its script alone:
// Hong Kong and Macau write Traditional, Singapore Simplified.
QLocale ShippedLocale(const QLocale& locale)
{
    if (locale.language() != QLocale::Chinese) return locale;
    if (locale.script() == QLocale::TraditionalHanScript) return QLocale(QLocale::Chinese, QLocale::Taiwan);
    return QLocale(QLocale::Chinese, QLocale::China);
}

} // namespace

ChosenLanguage LoadTranslations(QCoreApplication& application, const QString& asked)
{
    const ChosenLanguage english{QStringLiteral("en"), false, QLocale::c()};
    // The system's languages in the order the player ranks them (LANGUAGE,
    // then LC_ALL, LC_MESSAGES and LANG), after the one asked for; the first
    // the game speaks wins, so a language it does not ship leaves every text
    // in English.
    QStringList languages = QLocale::system().uiLanguages();
    if (!asked.isEmpty()) languages.prepend(asked);
    for (const QString& name : languages) {
        const QLocale named(name);
        const QLocale language = ShippedLocale(named);
        if (language.language() == QLocale::English) return english;
        // C: the POSIX locale, or a name Qt knows no language for; the
        // languages after it may still be shipped.
        if (language.language() == QLocale::C) continue;
        auto* own = new QTranslator(&application);
        if (!own->load(language, QStringLiteral("tessmara"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
            delete own;
            continue;
        }
        // A translation is written in its language's script; a place that
        // writes the language in another passes it over: Pakistan's Punjabi
        // (pa_PK) is written in Shahmukhi, not in the Gurmukhi of pa, and
        // QTranslator would shorten pa_Arab_PK to pa.
        const QString written = own->language();
        if (!written.isEmpty() && QLocale(written).script() != language.script()) {
            delete own;
            continue;
        }
        QCoreApplication::installTranslator(own);
        // Qt's own texts (the boxes' buttons, the text fields' menus) in the
        // same language, where the system has them, else from the program's
        // own copy where it carries one (a build that brings its Qt along).
        auto* qt = new QTranslator(&application);
        if (qt->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            || qt->load(language, QStringLiteral("qtbase"), QStringLiteral("_"), QStringLiteral(":/i18n/qt")))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
        // Named as the translation file names its language (pt_BR, not the
        // pt that Qt shortens Brazil's Portuguese to).
        return {own->language().replace(u'_', u'-'), language.textDirection() == Qt::RightToLeft, named};
    }
    return english;
}
