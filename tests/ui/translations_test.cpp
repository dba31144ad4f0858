// SPDX-License-Identifier: MIT
// Every shipped language: whole, with the placeholders of its English, and
// each caption fitting its control at the control's designed font.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>
#include <memory>

#include "cells.h"
#include "random_draw.h"
#include "translations.h"

namespace {

const QStringList Languages = QStringLiteral(TESSMARA_LANGUAGES).split(u' ');
constexpr int ClientRight = 434;  // the window's client width; the check box is clipped there

struct Message {
    QString context, source, translation, type;
};

QList<Message> ReadTs(const QString& language)
{
    QFile file(QStringLiteral(TESSMARA_SOURCE_DIR "/translations/tessmara_%1.ts").arg(language));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages.append({context, {}, {}, {}});
        } else if (xml.name() == u"source" && !messages.isEmpty()) {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == u"translation" && !messages.isEmpty()) {
            messages.last().type = xml.attributes().value(QLatin1String("type")).toString();
            messages.last().translation = xml.readElementText();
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

// How much of its control's width a caption needs, at the control's font,
// and how much it has.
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
    const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    const int text = box->fontMetrics().size(Qt::TextShowMnemonic, box->text()).width();
    return {text, ClientRight - box->x() - contents.left()};
}

// A label sizes itself to its caption: it must end before the given edge.
Fit LabelFit(QLabel* label, int edge)
{
    return {label->sizeHint().width(), edge - label->x()};
}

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
            QVERIFY2(!message.translation.isEmpty(), qPrintable(where + " has no translation"));
            QCOMPARE(Placeholders(message.translation), Placeholders(message.source));
            QCOMPARE(translator.translate(qPrintable(message.context), qPrintable(message.source)),
                     message.translation);
        }
    }

    // Run on its own under a set language, with the language it must bring
    // (empty for English) in TESSMARA_EXPECTED_LANGUAGE.
    void systemLanguageIsLoaded()
    {
        if (!qEnvironmentVariableIsSet("TESSMARA_EXPECTED_LANGUAGE")) QSKIP("run with a language set");
        const QString expected = qEnvironmentVariable("TESSMARA_EXPECTED_LANGUAGE");
        LoadTranslations(*QCoreApplication::instance());
        const QString go = QCoreApplication::translate("TForm1", "Go!");
        const QString undo = QCoreApplication::translate("QLineEdit", "&Undo");
        if (expected.isEmpty()) {
            QCOMPARE(go, QStringLiteral("Go!"));
            QCOMPARE(undo, QStringLiteral("&Undo"));
            return;
        }
        QTranslator own;
        QVERIFY(own.load(QStringLiteral(":/i18n/tessmara_%1.qm").arg(expected)));
        QCOMPARE(go, own.translate("TForm1", "Go!"));
        QVERIFY2(undo != QStringLiteral("&Undo"), "Qt's own texts stay in English");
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
        QTranslator translator;
        if (!language.isEmpty()) {
            QVERIFY(translator.load(QStringLiteral(":/i18n/tessmara_%1.qm").arg(language)));
            QCoreApplication::installTranslator(&translator);
        }
        game::RestartRandom();
        gameState = game::InitialGameState();
        const auto form = std::make_unique<TForm1>();
        QCoreApplication::removeTranslator(&translator);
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
        } else {
            auto* label = qobject_cast<QLabel*>(widget);
            // The sentence ends where the factor label takes it up.
            fit = LabelFit(label, label == form->Label3 ? form->Label4->x() : ClientRight);
            caption = label->text();
        }
        QVERIFY2(fit.needed <= fit.room, qPrintable(QStringLiteral("\"%1\" needs %2 pixels, has %3")
                                                        .arg(caption, QString::number(fit.needed),
                                                             QString::number(fit.room))));
    }
};

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
