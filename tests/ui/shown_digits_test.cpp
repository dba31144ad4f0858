// SPDX-License-Identifier: MIT
// The digits numbers are shown in, by the player's locale, and the digits
// the game is handed, whatever script the player typed them in.
#include <QLocale>
#include <QScopeGuard>
#include <QTest>

#include "shown_digits.h"

class ShownDigitsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        qunsetenv("TESSMARA_WESTERN_DIGITS");
        ShowDigitsOf(QLocale::c());
    }

    // The locale's numbering decides, not its language alone: Arabic is
    // written with ٠–٩ in Egypt and the Gulf, with 0-9 in the Maghreb, Urdu
    // with ۰–۹ in India and 0-9 in Pakistan. Marathi writes ०–९, Bengali
    // ০–৯, Hindi and the other languages of India 0-9. The sample holds
    // every digit: each is looked up on its own.
    void numbersShowInTheLocalesDigits_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("keepWestern");  // TESSMARA_WESTERN_DIGITS; empty: unset
        QTest::addColumn<QString>("shown");        // "-1024, 37, 5689", all ten digits, as shown
        QTest::newRow("Persian") << "fa_IR" << "" << QStringLiteral("-۱۰۲۴, ۳۷, ۵۶۸۹");
        QTest::newRow("Persian, language alone") << "fa" << "" << QStringLiteral("-۱۰۲۴, ۳۷, ۵۶۸۹");
        QTest::newRow("Egyptian Arabic") << "ar_EG" << "" << QStringLiteral("-١٠٢٤, ٣٧, ٥٦٨٩");
        QTest::newRow("Saudi Arabic") << "ar_SA" << "" << QStringLiteral("-١٠٢٤, ٣٧, ٥٦٨٩");
        QTest::newRow("Moroccan Arabic") << "ar_MA" << "" << QStringLiteral("-1024, 37, 5689");
        QTest::newRow("Algerian Arabic") << "ar_DZ" << "" << QStringLiteral("-1024, 37, 5689");
        QTest::newRow("Tunisian Arabic") << "ar_TN" << "" << QStringLiteral("-1024, 37, 5689");
        QTest::newRow("Hebrew") << "he_IL" << "" << QStringLiteral("-1024, 37, 5689");
        QTest::newRow("Urdu of Pakistan") << "ur_PK" << "" << QStringLiteral("-1024, 37, 5689");
        QTest::newRow("Urdu, language alone") << "ur" << "" << QStringLiteral("-1024, 37, 5689");
        QTest::newRow("Urdu of India") << "ur_IN" << "" << QStringLiteral("-۱۰۲۴, ۳۷, ۵۶۸۹");
        QTest::newRow("Marathi") << "mr_IN" << "" << QStringLiteral("-१०२४, ३७, ५६८९");
        QTest::newRow("Marathi, language alone") << "mr" << "" << QStringLiteral("-१०२४, ३७, ५६८९");
        QTest::newRow("Bengali") << "bn_BD" << "" << QStringLiteral("-১০২৪, ৩৭, ৫৬৮৯");
        QTest::newRow("Hindi") << "hi_IN" << "" << QStringLiteral("-1024, 37, 5689");
        QTest::newRow("Tamil") << "ta_IN" << "" << QStringLiteral("-1024, 37, 5689");
        QTest::newRow("Punjabi in Gurmukhi") << "pa_IN" << "" << QStringLiteral("-1024, 37, 5689");
        QTest::newRow("German") << "de_DE" << "" << QStringLiteral("-1024, 37, 5689");
        QTest::newRow("Persian, Western kept") << "fa_IR" << "1" << QStringLiteral("-1024, 37, 5689");
        QTest::newRow("Egyptian Arabic, Western kept") << "ar_EG" << "yes" << QStringLiteral("-1024, 37, 5689");
        QTest::newRow("Persian, keeping switched off") << "fa_IR" << "0" << QStringLiteral("-۱۰۲۴, ۳۷, ۵۶۸۹");
        QTest::newRow("Marathi, Western kept") << "mr_IN" << "1" << QStringLiteral("-1024, 37, 5689");
    }

    void numbersShowInTheLocalesDigits()
    {
        QFETCH(QString, locale);
        QFETCH(QString, keepWestern);
        QFETCH(QString, shown);
        if (!keepWestern.isEmpty()) qputenv("TESSMARA_WESTERN_DIGITS", keepWestern.toUtf8());
        ShowDigitsOf(QLocale(locale));
        QCOMPARE(ShownDigits(QStringLiteral("-1024, 37, 5689")), shown);
        QCOMPARE(ShownDigits(std::string("-1024, 37, 5689")), shown);
        // And back: what is shown is what the game wrote.
        QCOMPARE(WesternDigits(shown), std::string("-1024, 37, 5689"));
    }

    // "۱۲" and "١٢" are 12 in every language, and so are 12 and the other
    // scripts' decimal digits; nothing else in a typed text changes.
    void typedDigitsReachTheGameAsWestern_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("handed");
        const std::pair<const char*, QString> typed[] = {
            {"Persian digits", QStringLiteral("۱۲")},
            {"Arabic-Indic digits", QStringLiteral("١٢")},
            {"Western digits", QStringLiteral("12")},
            {"mixed digits", QStringLiteral("۱2")},
            {"Devanagari digits", QStringLiteral("१२")},
            {"Bengali digits", QStringLiteral("১২")},
            {"full-width digits", QStringLiteral("１２")},
            {"mathematical digits, two code units each", QStringLiteral("\U0001D7CF\U0001D7D0")},
        };
        for (const char* locale : {"en_US", "de_DE", "fa_IR", "ar_EG", "ar_MA"})
            for (const auto& [name, text] : typed)
                QTest::addRow("%s, %s", name, locale) << QString::fromLatin1(locale) << text << QStringLiteral("12");
        QTest::newRow("a negative Persian number") << "fa_IR" << QStringLiteral("-۳") << QStringLiteral("-3");
        QTest::newRow("letters and spaces stand") << "ar_EG" << QStringLiteral(" ١٢x ") << QStringLiteral(" 12x ");
        QTest::newRow("superscripts are no decimal digits") << "fa_IR" << QStringLiteral("²") << QStringLiteral("²");
        QTest::newRow("an emoji stands") << "en_US" << QStringLiteral("\U0001F600") << QStringLiteral("\U0001F600");
    }

    void typedDigitsReachTheGameAsWestern()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, handed);
        ShowDigitsOf(QLocale(locale));
        QCOMPARE(QString::fromStdString(WesternDigits(typed)), handed);
    }
};

QTEST_GUILESS_MAIN(ShownDigitsTest)
#include "shown_digits_test.moc"
