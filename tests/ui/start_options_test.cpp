// SPDX-License-Identifier: MIT
// The command line that sets the game up: the boxes and the check box as if
// the player had typed and ticked them before the first Go!, a text the boxes
// refuse refused as the player's, and everything else passed over.
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "start_options.h"
#include "window_fixture.h"

class StartOptionsTest : public WindowFixture {
    Q_OBJECT

    // As the program does, with the window shown.
    void Start(const QStringList& arguments)
    {
        ApplyStartOptions(*form, ReadStartOptions(QStringList{QStringLiteral("tessmara")} + arguments));
    }

    // The player's paste over the whole box.
    bool PasteInto(QComboBox* box, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        if (!FocusForTyping(box)) return false;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        return true;
    }

private slots:
    void optionsFillTheBoxes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("factorText");
        QTest::addColumn<QString>("rangeText");
        QTest::addColumn<bool>("showMins");
        QTest::addColumn<int>("factor");
        QTest::addColumn<int>("rangeTop");
        QTest::addColumn<int>("interval");  // 20 once a change has reset the counters
        QTest::addColumn<QString>("language");
        QTest::newRow("factor, up to and show mins")
            << QStringList{"--factor", "7", "--up-to", "50", "--show-mins"} << "7" << "50" << true << 7 << 50 << 20 << "";
        QTest::newRow("values past the lists")
            << QStringList{"--factor=12", "--up-to=-5"} << "12" << "-5" << false << 12 << -5 << 20 << "";
        QTest::newRow("the default typed is still a change")
            << QStringList{"--factor", "2"} << "2" << "100" << false << 2 << 100 << 20 << "";
        QTest::newRow("the last of two") << QStringList{"--up-to", "20", "--up-to", "999"} << "2" << "999" << false << 2
                                         << 999 << 20 << "";
        QTest::newRow("show mins alone types nothing")
            << QStringList{"--show-mins"} << "2" << "100" << true << 2 << 100 << 50 << "";
        QTest::newRow("language alone types nothing")
            << QStringList{"--lang", "de"} << "2" << "100" << false << 2 << 100 << 50 << "de";
        QTest::newRow("none") << QStringList{} << "2" << "100" << false << 2 << 100 << 50 << "";
        QTest::newRow("unknown options and Qt's own passed over")
            << QStringList{"--frobnicate", "-platform", "offscreen", "-x", "--factor", "9", "extra", "--lang=pt-BR"}
            << "9" << "100" << false << 9 << 100 << 20 << "pt-BR";
    }

    void optionsFillTheBoxes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, factorText);
        QFETCH(QString, rangeText);
        QFETCH(bool, showMins);
        QFETCH(int, factor);
        QFETCH(int, rangeTop);
        QFETCH(int, interval);
        QFETCH(QString, language);
        QCOMPARE(ReadStartOptions(QStringList{QStringLiteral("tessmara")} + arguments).language, language);
        Start(arguments);
        QCOMPARE(form->ComboBox1->currentText(), factorText);
        QCOMPARE(form->ComboBox2->currentText(), rangeText);
        QCOMPARE(form->CheckBox1->isChecked(), showMins);
        QCOMPARE(gameState.Factor, factor);
        QCOMPARE(form->Label4->text(), QString::number(factor));
        QCOMPARE(gameState.RangeTop, rangeTop);
        QCOMPARE(form->Timer1->interval(), interval);
        QVERIFY(TimersOff());
        // A listed text selects its item, as typing it does, so the arrow keys go on from there.
        QCOMPARE(form->ComboBox1->currentIndex(), form->ComboBox1->findText(factorText) < 0 ? 0 : form->ComboBox1->findText(factorText));
    }

    // Go! then plays the 7s up to 50, and the player still changes everything.
    void thePlayerPlaysAndChangesWhatTheOptionsSet()
    {
        Start({"--factor", "7", "--up-to", "50", "--show-mins"});
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(TimersOn());
        for (const auto& column : gameState.CellText)
            for (const auto& cell : column) QVERIFY(std::stoi(cell) >= 1 && std::stoi(cell) <= 50);
        QVERIFY(PasteInto(form->ComboBox1, QStringLiteral("3")));
        QCOMPARE(gameState.Factor, 3);
        QVERIFY(PasteInto(form->ComboBox2, QStringLiteral("10")));
        QCOMPARE(gameState.RangeTop, 10);
        QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
        QVERIFY(!form->CheckBox1->isChecked());
    }

    void refusedTextsBringTheBoxTheirPasteBrings_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const auto notAnInteger = [](const QString& text) {
            return LeftToRightMark + "'" + Apart(text) + "' is not a valid integer value";
        };
        QTest::newRow("factor in letters") << "--factor" << "abc" << notAnInteger("abc");
        QTest::newRow("factor 0") << "--factor" << "0" << LeftToRightMark + "'" + Apart(QStringLiteral("0")) + "' is not a valid factor";
        QTest::newRow("factor empty") << "--factor" << "" << LeftToRightMark + "'' is not a valid integer value";
        QTest::newRow("range half a number") << "--up-to" << "3x" << notAnInteger("3x");
        QTest::newRow("range with a space") << "--up-to" << " 50" << notAnInteger(" 50");
    }

    // The same error box, and the factor or the range stays the default,
    // its box keeping the text, as the player's paste leaves them.
    void refusedTextsBringTheBoxTheirPasteBrings()
    {
        QFETCH(QString, option);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ChoiceBox* box = option == "--factor" ? form->ComboBox1 : form->ComboBox2;
        Start({option, text, "--show-mins"});
        const SeenBox started = OnlyBox();
        QCOMPARE(started.text, message);
        QCOMPARE(started.icon, QMessageBox::Critical);
        QCOMPARE(box->currentText(), text);
        QCOMPARE(gameState.Factor, 2);
        QCOMPARE(form->Label4->text(), QStringLiteral("2"));
        QCOMPARE(gameState.RangeTop, 100);
        QVERIFY(form->CheckBox1->isChecked());  // the rest is still set up

        CloseWindow();
        QVERIFY(OpenWindow());
        box = option == "--factor" ? form->ComboBox1 : form->ComboBox2;
        QVERIFY(PasteInto(box, text));
        const SeenBox pasted = OnlyBox();
        QCOMPARE(started.title, pasted.title);
        QCOMPARE(started.text, pasted.text);
        QCOMPARE(started.icon, pasted.icon);
        QCOMPARE(started.buttons, pasted.buttons);
        QCOMPARE(box->currentText(), text);
        QCOMPARE(gameState.Factor, 2);
        QCOMPARE(gameState.RangeTop, 100);
    }

    // One box for each refused text, the factor's first.
    void twoRefusedTextsBringTwoBoxes()
    {
        Start({"--up-to", "lots", "--factor", "x"});
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.takeFirst().text, LeftToRightMark + "'" + Apart(QStringLiteral("x")) + "' is not a valid integer value");
        QCOMPARE(boxes.takeFirst().text,
                 LeftToRightMark + "'" + Apart(QStringLiteral("lots")) + "' is not a valid integer value");
    }

    // Longer than the box holds: the box keeps its text and says why, as it
    // does for such a paste, and nothing changes.
    void aTextTooLongForTheBoxIsRefusedAsItsPasteIs()
    {
        QSignalSpy refused(form->ComboBox1, &ChoiceBox::EditRefused);
        Start({"--factor", QStringLiteral("7").repeated(1025)});
        QTRY_COMPARE(refused.count(), 1);
        QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("2"));
        QCOMPARE(gameState.Factor, 2);
        QCOMPARE(form->Timer1->interval(), 50);
    }
};

QTEST_MAIN(StartOptionsTest)

#include "start_options_test.moc"
