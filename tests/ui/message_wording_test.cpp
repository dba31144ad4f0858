// SPDX-License-Identifier: MIT
// The wording of the game's boxes as the player reads them: a refused text
// and the report, with long texts of the player's cut to fit the screen.
#include <QGlyphRun>
#include <QPushButton>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTranslator>
#include <algorithm>

#include "window_fixture.h"

namespace {

// Where the characters of a text stand, left to right, in the line a box
// lays out right to left: the x of each in the order given (each character
// must be drawn once in the line, so that its glyph names it).
QList<qreal> Placed(const QString& line, const QString& characters)
{
    QTextLayout layout(line, QApplication::font());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine().setLineWidth(2000);
    layout.endLayout();
    QList<qreal> placed(characters.size(), -1);
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> wanted = run.rawFont().glyphIndexesForString(characters);
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i)
            for (qsizetype c = 0; c < wanted.size(); ++c)
                if (wanted[c] != 0 && run.glyphIndexes()[i] == wanted[c]) placed[c] = run.positions()[i].x();
    }
    return placed;
}

} // namespace

class MessageWordingTest : public WindowFixture {
    Q_OBJECT

private slots:
    void longTextsAreCutInTheirBoxes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // As long as a box's text may be.
        const QString spaced = QStringLiteral("1 ").repeated(512);
        const QString digits = QStringLiteral("7").repeated(1024);
        const QString ellipsis(QChar(0x2026));
        QTest::newRow("spaced ones") << spaced << "'" + spaced.left(60) + ellipsis + "' is not a valid integer value";
        QTest::newRow("a thousand digits") << digits << "'" + digits.left(60) + ellipsis + "' is not a valid integer value";
        const QString sixty = QStringLiteral("x").repeated(60);
        QTest::newRow("sixty characters stand whole") << sixty << "'" + sixty + "' is not a valid integer value";
        // A character is what the player sees as one: the cut never splits it.
        const QString x59 = QStringLiteral("x").repeated(59);
        const QString emoji = QStringLiteral("\U0001F600");
        QTest::newRow("an emoji stays whole") << x59 + emoji + "y"
                                              << "'" + x59 + emoji + ellipsis + "' is not a valid integer value";
        const QString accented = QStringLiteral("e\u0301");
        QTest::newRow("an accent stays on its letter")
            << x59 + accented + "y" << "'" + x59 + accented + ellipsis + "' is not a valid integer value";
        QTest::newRow("sixty accented letters stand whole")
            << accented.repeated(60) << "'" + accented.repeated(60) + "' is not a valid integer value";
        // However many code units a character takes, it counts as one.
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("31 family emoji stand whole")
            << family.repeated(31) << "'" + family.repeated(31) + "' is not a valid integer value";
        QTest::newRow("61 family emoji are cut after 60")
            << family.repeated(61) << "'" + family.repeated(60) + ellipsis + "' is not a valid integer value";
        const QString piled = "e" + QStringLiteral("\u0301").repeated(300);
        QTest::newRow("a letter under 300 marks stands whole") << piled << "'" + piled + "' is not a valid integer value";
        QTest::newRow("a letter under 300 marks is cut after it")
            << x59 + piled + "y" << "'" + x59 + piled + ellipsis + "' is not a valid integer value";
        QTest::newRow("placeholders stand as typed") << QStringLiteral("%1%2 %L1") << "'%1%2 %L1' is not a valid integer value";
    }

    void longTextsAreCutInTheirBoxes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        form->ComboBox1->lineEdit()->setText(typed);
        emit form->ComboBox1->lineEdit()->textEdited(typed);
        const SeenBox box = OnlyBox();
        QCOMPARE(box.text, shown);
        const QString whole = "'" + typed + "' is not a valid integer value";
        QCOMPARE(box.details, shown == whole ? QString() : whole);
        QVERIFY(box.fitsOnScreen);
    }

    void longBoxTextsAreCutInTheReport()
    {
        const QString typed = QStringLiteral("9").repeated(1000);
        form->ComboBox1->setEditText(typed);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        const SeenBox box = OnlyBox();
        QCOMPARE(box.text, "Time: 0 min 0 s. Factor: " + typed.left(60) + QChar(0x2026) +
                               ". Up to: 100. MAX SCORE: 0.");
        QCOMPARE(box.details, "Time: 0 min 0 s. Factor: " + typed + ". Up to: 100. MAX SCORE: 0.");
        QVERIFY(box.fitsOnScreen);
    }

    // Each box text is cut on its own, whatever it holds: words of the report,
    // or placeholders a sentence could take for its own.
    void reportCutsEachBoxTextOnItsOwn_data()
    {
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("shownFactor");
        QTest::addColumn<QString>("shownRange");
        const QString ellipsis(QChar(0x2026));
        const QString nines = QStringLiteral("9").repeated(70);
        const QString upTo = QStringLiteral("5. Up to: ") + nines;
        QTest::newRow("range holding the report's words") << "3" << upTo << "3" << upTo.left(60) + ellipsis;
        QTest::newRow("factor holding the report's words") << upTo << "100" << upTo.left(60) + ellipsis << "100";
        QTest::newRow("both long") << nines << "8" + nines << nines.left(60) + ellipsis << "8" + nines.left(59) + ellipsis;
        QTest::newRow("placeholders") << "%2" << "%1 %5" << "%2" << "%1 %5";
    }

    void reportCutsEachBoxTextOnItsOwn()
    {
        QFETCH(QString, factor);
        QFETCH(QString, range);
        QFETCH(QString, shownFactor);
        QFETCH(QString, shownRange);
        form->ComboBox1->setEditText(factor);
        form->ComboBox2->setEditText(range);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        const SeenBox box = OnlyBox();
        const auto report = [](const QString& f, const QString& r) {
            return "Time: 0 min 0 s. Factor: " + f + ". Up to: " + r + ". MAX SCORE: 0.";
        };
        QCOMPARE(box.text, report(shownFactor, shownRange));
        const bool cut = shownFactor != factor || shownRange != range;
        QCOMPARE(box.details, cut ? report(factor, range) : QString());
    }

    // In a language written right to left a box reads right to left, even
    // when its first letters are the player's, and what the player typed
    // keeps the order it was typed in.
    void rightToLeftBoxesShowTypedTextsAsTyped_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("report");  // the typed text as the factor in the report, else refused
        QTest::newRow("a refused zero, Arabic") << "ar" << "-0" << false;
        QTest::newRow("letters after digits, Hebrew") << "he" << "12 ab" << false;
        QTest::newRow("a refused zero, Persian") << "fa" << "-0" << false;
        QTest::newRow("a negative factor in the report, Arabic") << "ar" << "-3" << true;
    }

    void rightToLeftBoxesShowTypedTextsAsTyped()
    {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(bool, report);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/i18n/tessmara_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
        if (report) {
            form->ComboBox1->setEditText(typed);
            QTest::mouseClick(form->Button1, Qt::LeftButton);
        } else {
            form->ComboBox1->lineEdit()->setText(typed);
            emit form->ComboBox1->lineEdit()->textEdited(typed);
        }
        const QString text = OnlyBox().text;
        QTextDocument document(text);  // a box's text, as the box takes its direction
        QCOMPARE(document.begin().textDirection(), Qt::RightToLeft);
        QString characters = typed;
        characters.remove(u' ');
        const QList<qreal> placed = Placed(text, characters);
        QVERIFY2(!placed.contains(-1) && std::is_sorted(placed.begin(), placed.end()),
                 qPrintable(text + " shows " + typed + " at " +
                            QString::number(placed.value(0)) + ", " + QString::number(placed.value(1))));
    }
};

QTEST_MAIN(MessageWordingTest)

#include "message_wording_test.moc"
