// SPDX-License-Identifier: MIT
// The wording of the game's boxes as the player reads them: a refused text
// and the report, with long texts of the player's cut to fit the screen and
// set apart from the sentence, whatever direction they would take.
#include <QGlyphRun>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTranslator>
#include <algorithm>
#include <utility>

#include "window_fixture.h"

namespace {

// Where a character shows: its line, and its left and right edges there.
struct Place {
    int line = 0;
    qreal left = 0, right = 0;
};

// Whether a shows wholly before b, reading down the lines and along them
// in the given direction.
bool Before(const Place& a, const Place& b, Qt::LayoutDirection direction)
{
    constexpr qreal Rounding = 0.5;  // sub-pixel positions of adjacent glyphs
    if (a.line != b.line) return a.line < b.line;
    return direction == Qt::LeftToRight ? a.right <= b.left + Rounding : b.right <= a.left + Rounding;
}

// The places of a text's characters as a box's label lays out plain text:
// the label is selectable, so its text is a document, whose paragraph takes
// its direction from its first strong letter, isolated or not; then the
// bidirectional algorithm. Characters that show nothing, such as direction
// marks, have none.
QList<std::optional<Place>> PlacesOnScreen(const QString& text)
{
    QTextLayout layout(text, QApplication::font());
    QTextOption option;
    option.setTextDirection(QTextDocument(text).begin().textDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(100000);
    layout.endLayout();
    QList<std::optional<Place>> places;
    for (int i = 0; i < text.size(); ++i) {
        QRectF shown;
        for (const QGlyphRun& run : layout.glyphRuns(i, 1)) shown |= run.boundingRect();
        if (shown.width() > 0)
            places.append(Place{layout.lineForTextPosition(i).lineNumber(), shown.left(), shown.right()});
        else
            places.append(std::nullopt);
    }
    return places;
}

// Empty when the sentence reads as its fixed parts say, in order and in the
// given direction, with each of its values shown between the parts around
// it; else what is wrong. The sentence is the fixed parts with a value
// between each two of them.
QString ReadsInOrder(const QString& sentence, const QStringList& fixedParts,
                     Qt::LayoutDirection direction = Qt::LeftToRight)
{
    QList<bool> fixed(sentence.size(), false);
    qsizetype from = 0;
    for (const QString& part : fixedParts) {
        const qsizetype at = sentence.indexOf(part, from);
        if (at < 0 || (from == 0 && at != 0)) return "no \"" + part + "\" where it belongs";
        for (qsizetype i = at; i < at + part.size(); ++i) fixed[i] = true;
        from = at + part.size();
    }
    if (from != sentence.size()) return QStringLiteral("more after the last part");
    const QList<std::optional<Place>> places = PlacesOnScreen(sentence);
    std::optional<Place> lastFixed;  // the fixed character shown last before the value
    QList<Place> value;              // the value's characters since
    for (qsizetype i = 0; i < sentence.size(); ++i) {
        if (!places[i]) continue;
        if (!fixed[i]) {
            value.append(*places[i]);
            continue;
        }
        const QString at = QStringLiteral("character %1 ('%2')").arg(i).arg(sentence[i]);
        if (lastFixed && !Before(*lastFixed, *places[i], direction))
            return at + " shows before the sentence's earlier ones";
        for (const Place& shown : value)
            if ((lastFixed && !Before(*lastFixed, shown, direction)) || !Before(shown, *places[i], direction))
                return at + " is not after the value before it";
        lastFixed = places[i];
        value.clear();
    }
    return QString();
}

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

// Installs the language's translation while the translator lives; English
// (an empty language) needs none.
bool Translate(QTranslator& translator, const QString& language)
{
    if (language.isEmpty()) return true;
    if (!translator.load(QStringLiteral(":/i18n/tessmara_%1.qm").arg(language))) return false;
    QCoreApplication::installTranslator(&translator);
    return true;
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
        QTest::newRow("spaced ones") << spaced << LeftToRightMark + "'" + Apart(spaced.left(60) + ellipsis) + "' is not a valid integer value";
        QTest::newRow("a thousand digits") << digits << LeftToRightMark + "'" + Apart(digits.left(60) + ellipsis) + "' is not a valid integer value";
        const QString sixty = QStringLiteral("x").repeated(60);
        QTest::newRow("sixty characters stand whole") << sixty << LeftToRightMark + "'" + Apart(sixty) + "' is not a valid integer value";
        // A character is what the player sees as one: the cut never splits it.
        const QString x59 = QStringLiteral("x").repeated(59);
        const QString emoji = QStringLiteral("\U0001F600");
        QTest::newRow("an emoji stays whole") << x59 + emoji + "y"
                                              << LeftToRightMark + "'" + Apart(x59 + emoji + ellipsis) + "' is not a valid integer value";
        const QString accented = QStringLiteral("e\u0301");
        QTest::newRow("an accent stays on its letter")
            << x59 + accented + "y" << LeftToRightMark + "'" + Apart(x59 + accented + ellipsis) + "' is not a valid integer value";
        QTest::newRow("sixty accented letters stand whole")
            << accented.repeated(60) << LeftToRightMark + "'" + Apart(accented.repeated(60)) + "' is not a valid integer value";
        // However many code units a character takes, it counts as one.
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("31 family emoji stand whole")
            << family.repeated(31) << LeftToRightMark + "'" + Apart(family.repeated(31)) + "' is not a valid integer value";
        QTest::newRow("61 family emoji are cut after 60")
            << family.repeated(61) << LeftToRightMark + "'" + Apart(family.repeated(60) + ellipsis) + "' is not a valid integer value";
        const QString piled = "e" + QStringLiteral("\u0301").repeated(300);
        QTest::newRow("a letter under 300 marks stands whole") << piled << LeftToRightMark + "'" + Apart(piled) + "' is not a valid integer value";
        QTest::newRow("a letter under 300 marks is cut after it")
            << x59 + piled + "y" << LeftToRightMark + "'" + Apart(x59 + piled + ellipsis) + "' is not a valid integer value";
        QTest::newRow("placeholders stand as typed") << QStringLiteral("%1%2 %L1")
                                                     << LeftToRightMark + "'" + Apart(QStringLiteral("%1%2 %L1")) + "' is not a valid integer value";
    }

    void longTextsAreCutInTheirBoxes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        form->ComboBox1->lineEdit()->setText(typed);
        emit form->ComboBox1->lineEdit()->textEdited(typed);
        const SeenBox box = OnlyBox();
        QCOMPARE(box.text, shown);
        const QString whole = LeftToRightMark + "'" + Apart(typed) + "' is not a valid integer value";
        QCOMPARE(box.details, shown == whole ? QString() : whole);
        QVERIFY(box.fitsOnScreen);
    }

    void longBoxTextsAreCutInTheReport()
    {
        const QString typed = QStringLiteral("9").repeated(1000);
        form->ComboBox1->setEditText(typed);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        const SeenBox box = OnlyBox();
        QCOMPARE(box.text, LeftToRightMark + "Time: 0 min 0 s. Factor: " + Apart(typed.left(60) + QChar(0x2026)) + ". Up to: " +
                               Apart(QStringLiteral("100")) + ". MAX SCORE: 0.");
        QCOMPARE(box.details, LeftToRightMark + "Time: 0 min 0 s. Factor: " + Apart(typed) + ". Up to: " + Apart(QStringLiteral("100")) +
                                  ". MAX SCORE: 0.");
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
            return LeftToRightMark + "Time: 0 min 0 s. Factor: " + Apart(f) + ". Up to: " + Apart(r) + ". MAX SCORE: 0.";
        };
        QCOMPARE(box.text, report(shownFactor, shownRange));
        const bool cut = shownFactor != factor || shownRange != range;
        QCOMPARE(box.details, cut ? report(factor, range) : QString());
    }

    // A player's text never turns the sentence that quotes it, nor lends it
    // its direction: each stands apart, in the error box and in the report,
    // in English and in translations written either way.
    void typedTextsNeverTurnTheSentences_data()
    {
        QTest::addColumn<QString>("language");  // empty: English
        QTest::addColumn<QString>("typed");
        const std::pair<const char*, QString> values[] = {
            {"an override", QStringLiteral("\u202E12")},
            {"an embedding", QStringLiteral("\u202B12")},
            {"an unpaired isolate", QStringLiteral("\u206712")},
            {"a right-to-left mark", QStringLiteral("\u200F12")},
            {"a Hebrew letter", QStringLiteral("\u05D012")},
            {"an Arabic letter", QStringLiteral("\u062712")},
            {"a Hebrew word", QStringLiteral("\u05E9\u05DC\u05D5\u05DD")},
            {"a Latin word", QStringLiteral("abc")},
            // Isolates a text leaves open, or pops it has too many, would take
            // the pop that closes it, or close what it stands in.
            {"two unpaired isolates", QStringLiteral("\u2067\u206712")},
            {"a stray pop before an override", QStringLiteral("\u2069\u202E12")},
            // A paragraph break ends every isolate.
            {"a paragraph break before an override", QStringLiteral("3\u2029\u202E12")},
        };
        // Not Arabic: its joined letters share the places this reads them by.
        for (const char* language : {"", "de", "he"})
            for (const auto& [name, typed] : values)
                QTest::addRow("%s, %s", name, *language ? language : "en") << QString::fromLatin1(language) << typed;
    }

    void typedTextsNeverTurnTheSentences()
    {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QTranslator translator;
        QVERIFY(Translate(translator, language));
        const auto withoutIsolates = [](QString text) { return text.remove(QChar(0x2068)).remove(QChar(0x2069)); };
        const Qt::LayoutDirection direction = QLocale(language).textDirection();
        const QString mark = direction == Qt::RightToLeft ? QString(QChar(0x200F)) : LeftToRightMark;
        // The sentence's own parts, around where its values go.
        const QString value(QChar(0xFFFC));
        const QString refusal = QCoreApplication::translate("Messages", "'%1' is not a valid integer value").arg(value);
        const QString reportSentence =
            QCoreApplication::translate("Messages", "Time: %1 min %2 s. Factor: %3. Up to: %4. MAX SCORE: %5.")
                .arg(QStringLiteral("0"), QStringLiteral("0"), value, value, QStringLiteral("0"));

        form->ComboBox1->lineEdit()->setText(typed);
        emit form->ComboBox1->lineEdit()->textEdited(typed);
        const QString refused = OnlyBox().text;
        QCOMPARE(ReadsInOrder(refused, (mark + refusal).split(value), direction), QString());
        QCOMPARE(withoutIsolates(refused), withoutIsolates(mark + QString(refusal).replace(value, typed)));
        // The factor label shows the factor in force, in the game's own
        // digits: no typed text ever reaches it.
        QCOMPARE(form->Label4->text(), QStringLiteral("2"));

        form->ComboBox2->setEditText(typed);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        const QString report = OnlyBox().text;
        QCOMPARE(ReadsInOrder(report, (mark + reportSentence).split(value), direction), QString());
        QCOMPARE(withoutIsolates(report), withoutIsolates(mark + QString(reportSentence).replace(value, typed)));
    }

    // Whatever was typed, a box's sentence is laid out in its language's
    // direction, as the box's document takes it: Arabic too, whose joined
    // letters the test above cannot place one by one.
    void boxesKeepTheirLanguagesDirection_data()
    {
        QTest::addColumn<QString>("language");  // empty: English
        QTest::addColumn<QString>("typed");
        const std::pair<const char*, QString> values[] = {
            {"a Hebrew word", QStringLiteral("\u05E9\u05DC\u05D5\u05DD")},
            {"an Arabic word", QStringLiteral("\u0633\u0644\u0627\u0645")},
            {"an override", QStringLiteral("\u202E12")},
            {"a Latin word", QStringLiteral("abc")},
        };
        for (const char* language : {"", "de", "he", "ar"})
            for (const auto& [name, typed] : values)
                QTest::addRow("%s, %s", name, *language ? language : "en") << QString::fromLatin1(language) << typed;
    }

    void boxesKeepTheirLanguagesDirection()
    {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QTranslator translator;
        QVERIFY(Translate(translator, language));
        const Qt::LayoutDirection direction = QLocale(language).textDirection();
        form->ComboBox1->lineEdit()->setText(typed);
        emit form->ComboBox1->lineEdit()->textEdited(typed);
        QCOMPARE(QTextDocument(OnlyBox().text).begin().textDirection(), direction);
        form->ComboBox2->setEditText(typed);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(QTextDocument(OnlyBox().text).begin().textDirection(), direction);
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
        QVERIFY(Translate(translator, language));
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
