// SPDX-License-Identifier: MIT
// Every shipped language: whole, with the placeholders of its English, and
// each caption fitting its control at the control's designed font.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>
#include <algorithm>
#include <memory>
#include <utility>

#include "board/board_image.h"
#include "carried_faces.h"
#include "cells.h"
#include "choice_box.h"
#include "language_face.h"
#include "random_draw.h"
#include "shown_digits.h"
#include "translations.h"

namespace {

const QStringList Languages = QStringLiteral(TESSMARA_LANGUAGES).split(u' ');
constexpr int ClientRight = 434;  // the window's client width; the check box is clipped there
constexpr int ClientBottom = 492;
// Where the factor stands in English: the sentence's room ends there in
// every language, wherever its own factor then follows it.
constexpr int EnglishFactorLeft = 241;

struct Message {
    QString context, source, translation, type;
    QStringList forms;  // a count's forms, in the order of the language's rules
};

QList<Message> ReadTs(const QString& language)
{
    QFile file(QStringLiteral(TESSMARA_SOURCE_DIR "/translations/tessmara_%1.ts").arg(language));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<Message> messages;
    QString context;
    bool numerus = false;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages.append({context, {}, {}, {}, {}});
            numerus = xml.attributes().value(QLatin1String("numerus")) == u"yes";
        } else if (xml.name() == u"source" && !messages.isEmpty()) {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == u"translation" && !messages.isEmpty()) {
            messages.last().type = xml.attributes().value(QLatin1String("type")).toString();
            if (!numerus) messages.last().translation = xml.readElementText();
        } else if (xml.name() == u"numerusform" && !messages.isEmpty()) {
            messages.last().forms.append(xml.readElementText());
        }
    }
    return messages;
}

// The placeholders a text fills in, in order of their numbers: %1, %L2, ...
QStringList Placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%L?([0-9]{1,2})"));
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) found.append(it.next().captured(0));
    found.sort();
    return found;
}

// A control's place as designed: in a window laid out right to left, its
// place mirrored back.
QRect Designed(const QWidget* widget)
{
    return QStyle::visualRect(widget->layoutDirection(), QRect(0, 0, ClientRight, ClientBottom), widget->geometry());
}

// How much of its control's width a caption needs, at the control's font,
// and how much it has, measured from where its text starts as designed.
struct Fit {
    int needed, room;
};

Fit ButtonFit(QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    const QSize needed = button->style()->sizeFromContents(QStyle::CT_PushButton, &option, text, button);
    return {needed.width(), button->width()};
}

Fit CheckBoxFit(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect contents = QStyle::visualRect(
        option.direction, box->rect(), box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box));
    const int text = box->fontMetrics().size(Qt::TextShowMnemonic, box->text()).width();
    return {text, ClientRight - Designed(box).x() - contents.left()};
}

// A label sizes itself to its caption: it must end before the given edge.
Fit LabelFit(QLabel* label, int edge)
{
    return {label->sizeHint().width(), edge - Designed(label).x()};
}

// The rows of the widget's picture its letters reach, from its top (the
// widget drawn without its background).
std::pair<int, int> InkRows(QWidget* widget)
{
    QImage picture(widget->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    widget->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    int top = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        if (std::any_of(row, row + picture.width(), [](QRgb pixel) { return qAlpha(pixel) != 0; })) {
            if (top < 0) top = y;
            bottom = y;
        }
    }
    return {top, bottom};
}

// The gap between the sentence's letters and the factor's, along the line
// the window is read in. Told apart by their colours over the window's
// background, blue and red, however faint the edge of a letter.
int FactorGap(TForm1& form)
{
    const QImage top = form.grab(QRect(0, 0, ClientRight, form.Image1->y())).toImage();
    const QRgb background = top.pixel(0, 0);  // no control reaches the corner
    int sentenceLeft = ClientRight, sentenceRight = -1, factorLeft = ClientRight, factorRight = -1;
    for (int y = 0; y < top.height(); ++y)
        for (int x = 0; x < top.width(); ++x) {
            const QRgb pixel = top.pixel(x, y);
            if (pixel == background) continue;
            const bool blue = qBlue(pixel) > qRed(pixel);
            int& left = blue ? sentenceLeft : factorLeft;
            int& right = blue ? sentenceRight : factorRight;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    if (form.layoutDirection() == Qt::RightToLeft) return sentenceLeft - factorRight - 1;
    return factorLeft - sentenceRight - 1;
}

// The faces a text's letters of a script of their own are drawn in.
QStringList FacesOfLetters(const QString& text, const QFont& font)
{
    QString letters;
    for (const QChar c : text)
        if (c.script() != QChar::Script_Common && c.script() != QChar::Script_Inherited &&
            c.script() != QChar::Script_Latin)
            letters += c;
    QTextLayout layout(letters, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;  // in lower case: a family found by a name the system resolves may be named so
    for (const QGlyphRun& run : layout.glyphRuns())
        if (!faces.contains(run.rawFont().familyName().toLower())) faces.append(run.rawFont().familyName().toLower());
    return faces;
}

// The shipped languages written right to left.
const QStringList RightToLeft{"ar", "fa", "he", "ur"};

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void everyLanguageIsWhole_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : Languages) QTest::newRow(qPrintable(language)) << language;
    }

    void everyLanguageIsWhole()
    {
        QFETCH(QString, language);
        const QList<Message> messages = ReadTs(language);
        QVERIFY2(!messages.isEmpty(), "no .ts file, or one without messages");
        QTranslator translator;
        QVERIFY2(translator.load(QStringLiteral(":/i18n/tessmara_%1.qm").arg(language)), "not in the resources");
        for (const Message& message : messages) {
            const QString where = message.context + " \"" + message.source + "\"";
            QVERIFY2(message.type.isEmpty(), qPrintable(where + " is " + message.type));
            if (message.forms.isEmpty()) {
                QVERIFY2(!message.translation.isEmpty(), qPrintable(where + " has no translation"));
                QCOMPARE(Placeholders(message.translation), Placeholders(message.source));
                QCOMPARE(translator.translate(qPrintable(message.context), qPrintable(message.source)),
                         message.translation);
                continue;
            }
            // %n is no numbered placeholder: a form for one or two may say
            // the count in words, but the last, the most general, says it.
            for (const QString& form : message.forms) {
                QVERIFY2(!form.isEmpty(), qPrintable(where + " has an empty form"));
                QCOMPARE(Placeholders(form), Placeholders(message.source));
            }
            QVERIFY2(message.forms.last().contains(QStringLiteral("%n")), qPrintable(where + " never says the count"));
            QVERIFY(message.forms.contains(translator.translate(qPrintable(message.context), qPrintable(message.source),
                                                                nullptr, 1024)));
        }
    }

    // The tooltip's count takes the form its language's grammar gives that
    // number: Croatian and Russian go by the last digit but not the teens,
    // Arabic by the last two digits, Romanian puts "de" after 20; Amharic,
    // Marathi and Urdu have a form for 1 and one for every other count.
    void countTakesItsPluralForm_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("note");
        const auto rows = [](const char* language, const QList<std::pair<int, QString>>& notes) {
            for (const auto& [count, note] : notes)
                QTest::addRow("%s %d", language, count) << QString::fromLatin1(language) << count << note;
        };
        rows("hr", {{1, "U ovo polje stane najviše 1 znak."},
                    {2, "U ovo polje stanu najviše 2 znaka."},
                    {5, "U ovo polje stane najviše 5 znakova."},
                    {21, "U ovo polje stane najviše 21 znak."},
                    {1024, "U ovo polje stanu najviše 1024 znaka."}});
        rows("ru", {{1, "Это поле вмещает не более 1 символа."},
                    {2, "Это поле вмещает не более 2 символов."},
                    {5, "Это поле вмещает не более 5 символов."},
                    {21, "Это поле вмещает не более 21 символа."},
                    {1024, "Это поле вмещает не более 1024 символов."}});
        rows("ar", {{1, "يقبل هذا المربع حرفًا واحدًا على الأكثر."},
                    {2, "يقبل هذا المربع حرفين على الأكثر."},
                    {5, "يقبل هذا المربع 5 أحرف على الأكثر."},
                    {21, "يقبل هذا المربع 21 حرفًا على الأكثر."},
                    {1024, "يقبل هذا المربع 1024 حرفًا على الأكثر."}});
        rows("ro", {{1, "Această casetă primește cel mult 1 caracter."},
                    {2, "Această casetă primește cel mult 2 caractere."},
                    {5, "Această casetă primește cel mult 5 caractere."},
                    {21, "Această casetă primește cel mult 21 de caractere."},
                    {1024, "Această casetă primește cel mult 1024 de caractere."}});
        rows("am", {{1, "ይህ ሳጥን ቢበዛ 1 ቁምፊ ይይዛል።"},
                    {2, "ይህ ሳጥን ቢበዛ 2 ቁምፊዎች ይይዛል።"},
                    {1024, "ይህ ሳጥን ቢበዛ 1024 ቁምፊዎች ይይዛል።"}});
        rows("mr", {{1, "या चौकटीत जास्तीत जास्त 1 अक्षर बसते."},
                    {2, "या चौकटीत जास्तीत जास्त 2 अक्षरे बसतात."},
                    {1024, "या चौकटीत जास्तीत जास्त 1024 अक्षरे बसतात."}});
        rows("ur", {{1, "اس خانے میں زیادہ سے زیادہ 1 حرف آ سکتا ہے۔"},
                    {2, "اس خانے میں زیادہ سے زیادہ 2 حروف آ سکتے ہیں۔"},
                    {1024, "اس خانے میں زیادہ سے زیادہ 1024 حروف آ سکتے ہیں۔"}});
    }

    void countTakesItsPluralForm()
    {
        QFETCH(QString, language);
        QFETCH(int, count);
        QFETCH(QString, note);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/i18n/tessmara_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
        const QString shown = QCoreApplication::translate("ChoiceBox", "This box takes at most %n characters.", nullptr, count);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(shown, note);
    }

    // The game's own translation says which way its language is written,
    // apart from Qt's: where Qt's translations are not installed, it alone
    // mirrors the window.
    void ownTranslationGivesTheLayoutDirection_data() { everyLanguageIsWhole_data(); }

    void ownTranslationGivesTheLayoutDirection()
    {
        QFETCH(QString, language);
        QTranslator own;
        QVERIFY(own.load(QStringLiteral(":/i18n/tessmara_%1.qm").arg(language)));
        QCOMPARE(own.translate("QGuiApplication", "QT_LAYOUT_DIRECTION"),
                 RightToLeft.contains(language) ? QStringLiteral("RTL") : QStringLiteral("LTR"));
    }

    // Run on its own under a set language (tests/ui/CMakeLists.txt has the
    // table, since Qt reads the system's languages once), with the language
    // it must bring (empty for English) in TESSMARA_EXPECTED_LANGUAGE, and
    // Qt's (empty where Qt's own texts stay English) in
    // TESSMARA_EXPECTED_QT_LANGUAGE. The language asked for on the command
    // line, if any, is in TESSMARA_START_LANGUAGE.
    void systemLanguageIsLoaded()
    {
        if (!qEnvironmentVariableIsSet("TESSMARA_EXPECTED_LANGUAGE")) QSKIP("run with a language set");
        const QString expected = qEnvironmentVariable("TESSMARA_EXPECTED_LANGUAGE");
        const QString expectedQt = qEnvironmentVariable("TESSMARA_EXPECTED_QT_LANGUAGE");
        const ChosenLanguage chosen =
            LoadTranslations(*QCoreApplication::instance(), qEnvironmentVariable("TESSMARA_START_LANGUAGE"));
        // Named for a web page's lang, as BCP 47 writes it.
        QCOMPARE(chosen.name, expected.isEmpty() ? QStringLiteral("en") : QString(expected).replace(u'_', u'-'));
        // For the page's dir.
        QCOMPARE(chosen.rightToLeft, RightToLeft.contains(expected));
        // For the digits numbers are shown in.
        QCOMPARE(chosen.locale.zeroDigit(), qEnvironmentVariable("TESSMARA_EXPECTED_ZERO"));
        const QString go = QCoreApplication::translate("TForm1", "Go!");
        const QString undo = QCoreApplication::translate("QLineEdit", "&Undo");
        if (expectedQt.isEmpty()) {
            QCOMPARE(undo, QStringLiteral("&Undo"));
        } else {
            QTranslator qt;
            const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
            QVERIFY2(qt.load(QStringLiteral("qtbase_") + expectedQt, folder), "Qt's own translations are not installed");
            QCOMPARE(undo, qt.translate("QLineEdit", "&Undo"));
        }
        if (expected.isEmpty()) {
            QCOMPARE(go, QStringLiteral("Go!"));
            QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
            return;
        }
        QTranslator own;
        QVERIFY(own.load(QStringLiteral(":/i18n/tessmara_%1.qm").arg(expected)));
        QCOMPARE(go, own.translate("TForm1", "Go!"));
        // The window is laid out in the language's direction.
        QCOMPARE(QGuiApplication::layoutDirection(), QLocale(expected).textDirection());
    }

    // Run on its own under a fontconfig that offers DejaVu alone, where the
    // captions fit only in the faces the window carries.
    void systemHasOnlyDejaVu()
    {
        if (!qEnvironmentVariableIsSet("TESSMARA_DEJAVU_ONLY")) QSKIP("run under a DejaVu-only fontconfig");
        const QStringList families = QFontDatabase::families();
        QVERIFY2(families.contains(QStringLiteral("DejaVu Sans")), "no DejaVu Sans (Debian: fonts-dejavu-core)");
        const auto form = std::make_unique<TForm1>();
        for (const char* control : {"Label1", "Label3", "Button1", "CheckBox1"}) {
            auto* widget = form->findChild<QWidget*>(control);
            QCOMPARE(QFontInfo(widget->font()).family(), QStringLiteral("Liberation Sans"));
        }
    }

    // The captions and the boxes' sentences in the face the language is
    // read in, where the system's pick for the script differs; and the
    // faces the system picks left to the other languages of those scripts.
    void lettersInTheirLanguagesFace_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("package");
        QTest::newRow("Thai, looped") << "th" << "Noto Looped Thai UI" << "fonts-noto-ui-core";
        QTest::newRow("Japanese") << "ja" << "VL PGothic" << "fonts-vlgothic";
        QTest::newRow("Simplified Chinese") << "zh_CN" << "WenQuanYi Micro Hei" << "fonts-wqy-microhei";
        QTest::newRow("Traditional Chinese") << "zh_TW" << "WenQuanYi Micro Hei" << "fonts-wqy-microhei";
        QTest::newRow("Korean") << "ko" << "WenQuanYi Micro Hei" << "fonts-wqy-microhei";
        QTest::newRow("Arabic") << "ar" << "DejaVu Sans" << "fonts-dejavu-core";
        QTest::newRow("Persian") << "fa" << "DejaVu Sans" << "fonts-dejavu-core";
        QTest::newRow("Hindi") << "hi" << "Noto Sans Devanagari UI" << "fonts-noto-ui-core";
        if (Languages.contains(QStringLiteral("ur")))
            QTest::newRow("Urdu, Naskh") << "ur" << "Noto Naskh Arabic UI" << "fonts-noto-ui-core";
        QTest::newRow("Amharic, carried") << "am" << "Noto Sans Ethiopic" << "none: the program carries it";
    }

    void lettersInTheirLanguagesFace()
    {
        QFETCH(QString, language);
        QFETCH(QString, face);
        QFETCH(QString, package);
        LoadCarriedFaces();
        QVERIFY2(QFontDatabase::families().contains(face), qPrintable(face + " is not installed (Debian: " + package + ")"));
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/i18n/tessmara_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
        UseFaceOf(QString(language).replace(u'_', u'-'));
        const auto form = std::make_unique<TForm1>();
        const QStringList expected{face.toLower()};
        for (const QWidget* caption : std::initializer_list<const QWidget*>{form->Label1, form->Label3, form->Button2})
            QCOMPARE(FacesOfLetters(caption->property("text").toString(), caption->font()), expected);
        // The report's words, as its box shows them (in a font of its own:
        // the application's keeps what it loaded for the rows before).
        QFont boxes(QApplication::font().family());
        boxes.setPointSizeF(QApplication::font().pointSizeF());
        QCOMPARE(FacesOfLetters(QCoreApplication::translate("TForm1", "Pause"), boxes), expected);
        QCoreApplication::removeTranslator(&translator);
        UseFaceOf(QStringLiteral("en"));
    }

    void factorFollowsTheSentenceAsInEnglish_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("factor");  // typed into the factor box; empty: the factor the window starts with
        for (const QString& language : Languages)
            for (const QString& factor : {QString(), QStringLiteral("10")})
                QTest::addRow("%s %s", qPrintable(language), factor.isEmpty() ? "at start" : qPrintable(factor))
                    << language << factor;
    }

    // In every language the factor stands after the sentence's end with
    // the gap it has in English, in a window laid out the same way, as
    // it starts and after the factor changes: a short sentence with its
    // factor far off reads as two.
    void factorFollowsTheSentenceAsInEnglish()
    {
        QFETCH(QString, language);
        QFETCH(QString, factor);
        const auto direction = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LayoutDirectionAuto); });
        const auto gap = [&factor] {
            game::RestartRandom();
            gameState = game::InitialGameState();
            const auto form = std::make_unique<TForm1>();
            if (!factor.isEmpty()) form->ComboBox1->TakeTyped(factor);
            return FactorGap(*form);
        };
        UseFaceOf(QStringLiteral("en"));
        QGuiApplication::setLayoutDirection(RightToLeft.contains(language) ? Qt::RightToLeft : Qt::LeftToRight);
        const int english = gap();
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/i18n/tessmara_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
        UseFaceOf(QString(language).replace(u'_', u'-'));
        // In the digits of the language's own place, where it has some:
        // Marathi's ०–९ and Persian's ۰–۹ start otherwise than 0-9.
        ShowDigitsOf(QLocale(language));
        const int translated = gap();
        ShowDigitsOf(QLocale::c());
        QCoreApplication::removeTranslator(&translator);
        UseFaceOf(QStringLiteral("en"));
        QCOMPARE(translated, english);
    }

    void captionsFitTheirControls_data()
    {
        QTest::addColumn<QString>("language");  // empty: English, no translation
        QTest::addColumn<QString>("control");
        for (const QString& language : QStringList{QString()} + Languages)
            for (const char* control : {"Button1", "Button2", "Button3", "CheckBox1", "Label1", "Label2", "Label3",
                                        "Label5"})
                QTest::newRow(qPrintable((language.isEmpty() ? QStringLiteral("en") : language) + " " + control))
                    << language << QString::fromLatin1(control);
    }

    void captionsFitTheirControls()
    {
        QFETCH(QString, language);
        QFETCH(QString, control);
        // These scripts take the system's own faces (the package recommends
        // them), which a system of DejaVu alone lacks.
        const QStringList systemFaced{"hi", "mr", "bn", "pa", "gu", "ta", "te", "kn", "ml",
                                      "th", "ja", "ko", "zh_CN", "zh_TW"};
        if (qEnvironmentVariableIsSet("TESSMARA_DEJAVU_ONLY") && systemFaced.contains(language))
            QSKIP("its script has no face under DejaVu alone");
        // Kept until the window is gone: a language written right to left
        // lays the window out mirrored while it is installed.
        QTranslator translator;
        if (!language.isEmpty()) {
            QVERIFY(translator.load(QStringLiteral(":/i18n/tessmara_%1.qm").arg(language)));
            QCoreApplication::installTranslator(&translator);
        }
        // In the face the language is read in, as the program starts it.
        UseFaceOf(language.isEmpty() ? QStringLiteral("en") : QString(language).replace(u'_', u'-'));
        game::RestartRandom();
        gameState = game::InitialGameState();
        const auto form = std::make_unique<TForm1>();
        QWidget* widget = form->findChild<QWidget*>(control);
        QVERIFY(widget);
        Fit fit{};
        QString caption;
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            fit = ButtonFit(button);
            caption = button->text();
            QVERIFY(button->sizeHint().height() <= button->height());
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            fit = CheckBoxFit(box);
            caption = box->text();
            // Its letters within its height: drawn 40 pixels taller, around
            // the same middle, they keep 20 pixels off each edge.
            const int height = box->height();
            box->resize(box->width(), height + 40);
            const auto [top, bottom] = InkRows(box);
            box->resize(box->width(), height);
            QVERIFY2(top >= 20 && bottom < height + 20,
                     qPrintable(QStringLiteral("\"%1\" takes rows %2 to %3 of the box's %4")
                                    .arg(caption, QString::number(top - 20), QString::number(bottom - 20),
                                         QString::number(height))));
        } else {
            auto* label = qobject_cast<QLabel*>(widget);
            // The sentence ends where the English factor label takes it up.
            fit = LabelFit(label, label == form->Label3 ? EnglishFactorLeft : ClientRight);
            caption = label->text();
            // Nor may a tall script's letters reach the control under it:
            // the box it names, or the board under the sentence. (A face's
            // line may be taller than its letters: the looped Thai one
            // keeps room for marks stacked three high. The control under it
            // is drawn over the label.)
            const QWidget* below = label == form->Label3 ? static_cast<QWidget*>(form->Image1) : label->buddy();
            const auto [top, bottom] = InkRows(label);
            QVERIFY2(top >= 0, qPrintable(QStringLiteral("\"%1\" shows nothing").arg(caption)));
            QVERIFY2(label->y() + bottom < below->y(),
                     qPrintable(QStringLiteral("\"%1\" reaches %2 pixels down, has %3")
                                    .arg(caption, QString::number(bottom + 1), QString::number(below->y() - label->y()))));
        }
        QVERIFY2(fit.needed <= fit.room, qPrintable(QStringLiteral("\"%1\" needs %2 pixels, has %3")
                                                        .arg(caption, QString::number(fit.needed),
                                                             QString::number(fit.room))));
    }
};

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
