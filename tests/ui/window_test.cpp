// SPDX-License-Identifier: MIT
// The window as a player meets it: its controls, its wiring to the game, its
// board picture and its boxes, driven headless.
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>

#include "shown_digits.h"
#include "window_fixture.h"

class WindowTest : public WindowFixture {
    Q_OBJECT

private slots:
    void windowIsAsDesigned()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Tessmara"));
        QCOMPARE(form->size(), QSize(434, 492));
        QCOMPARE(form->pos(), QPoint(0, 0));
        QCOMPARE(form->font().pixelSize(), 11);
        QCOMPARE(form->Timer1->interval(), 50);
        QCOMPARE(form->Timer2->interval(), 15000);
        QCOMPARE(form->Timer3->interval(), 1000);
        QVERIFY(TimersOff());
        QCOMPARE(form->Timer1->timerType(), Qt::PreciseTimer);
    }

    // As designed, and in a window laid out right to left mirrored within
    // the client width, as the desktop mirrors a program.
    void controlsAreAsDesigned_data()
    {
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");  // labels: their place; they size themselves
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("color");
        const QColor windowText = QApplication::palette().color(QPalette::ButtonText);
        for (const bool mirrored : {false, true}) {
            const char* const suffix = mirrored ? " mirrored" : "";
            QTest::addRow("board%s", suffix) << mirrored << "Image1" << QRect(27, 32, 300, 400) << "" << 0 << false << QColor();
            QTest::addRow("factor label%s", suffix) << mirrored << "Label1" << QRect(333, 135, 0, 0) << "Factor:" << 19 << false << QColor(0, 0, 255);
            QTest::addRow("range label%s", suffix) << mirrored << "Label2" << QRect(333, 238, 0, 0) << "UP to:" << 19 << false << QColor(128, 0, 0);
            QTest::addRow("sentence%s", suffix) << mirrored << "Label3" << QRect(98, 10, 0, 0) << "Click only on the multiples of" << 11 << false << QColor(0, 0, 255);
            QTest::addRow("factor shown%s", suffix) << mirrored << "Label4" << QRect(241, 6, 0, 0) << "2" << 15 << true << QColor(255, 0, 0);
            QTest::addRow("score label%s", suffix) << mirrored << "Label5" << QRect(333, 32, 0, 0) << "Score:" << 19 << false << QColor(255, 0, 0);
            QTest::addRow("pause%s", suffix) << mirrored << "Button1" << QRect(189, 438, 138, 42) << "Pause" << 19 << true << windowText;
            QTest::addRow("go%s", suffix) << mirrored << "Button2" << QRect(27, 438, 142, 42) << "Go!" << 19 << true << windowText;
            QTest::addRow("score%s", suffix) << mirrored << "Edit1" << QRect(333, 61, 84, 33) << "0" << 21 << true << QColor(255, 0, 0);
            QTest::addRow("factor box%s", suffix) << mirrored << "ComboBox1" << QRect(333, 164, 84, 31) << "2" << 19 << true << QColor(0, 0, 255);
            QTest::addRow("range box%s", suffix) << mirrored << "ComboBox2" << QRect(333, 267, 84, 31) << "100" << 19 << true << QColor(128, 0, 0);
            QTest::addRow("clear%s", suffix) << mirrored << "Button3" << QRect(333, 344, 84, 88) << "Clear" << 19 << true << windowText;
            QTest::addRow("show mins%s", suffix) << mirrored << "CheckBox1" << QRect(344, 453, 97, 17) << "Show mins" << 11 << false << QColor();
        }
    }

    void controlsAreAsDesigned()
    {
        QFETCH(bool, mirrored);
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(QColor, color);
        const auto direction = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LayoutDirectionAuto); });
        if (mirrored) {
            QGuiApplication::setLayoutDirection(Qt::RightToLeft);
            QVERIFY(OpenWindow());
        }
        QWidget* control = Control(name);
        QVERIFY(control);
        // A label sizes itself from its designed corner: the right one when mirrored.
        if (geometry.isEmpty()) geometry.setSize(control->size());
        if (mirrored) geometry.moveLeft(form->width() - geometry.right() - 1);
        QCOMPARE(control->geometry(), geometry);
        // A field's text, numbers too, keeps to the side the window's lines start from.
        QLineEdit* field = qobject_cast<QLineEdit*>(control);
        if (auto* box = qobject_cast<QComboBox*>(control)) field = box->lineEdit();
        if (field)
            QCOMPARE(field->alignment() & (Qt::AlignLeft | Qt::AlignRight), Qt::Alignment(mirrored ? Qt::AlignRight : Qt::AlignLeft));
        if (auto* label = qobject_cast<QLabel*>(control)) QCOMPARE(label->text(), text);
        if (auto* button = qobject_cast<QAbstractButton*>(control)) QCOMPARE(button->text(), text);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) QCOMPARE(edit->text(), text);
        if (auto* box = qobject_cast<QComboBox*>(control)) QCOMPARE(box->currentText(), text);
        if (pixelSize) {
            QCOMPARE(control->font().pixelSize(), pixelSize);
            QCOMPARE(control->font().bold(), bold);
        }
        if (color.isValid()) {
            const QPalette::ColorRole role = qobject_cast<QLabel*>(control) ? QPalette::WindowText
                                             : qobject_cast<QAbstractButton*>(control) ? QPalette::ButtonText
                                                                                       : QPalette::Text;
            QCOMPARE(control->palette().color(role), color);
        }
    }

    void controlSettings()
    {
        QVERIFY(form->Edit1->isReadOnly());
        QCOMPARE(form->Edit1->placeholderText(), QStringLiteral("0"));
        QCOMPARE(form->ComboBox1->lineEdit()->placeholderText(), QStringLiteral("0"));
        QStringList factors, ranges;
        for (int i = 0; i < form->ComboBox1->count(); ++i) factors << form->ComboBox1->itemText(i);
        for (int i = 0; i < form->ComboBox2->count(); ++i) ranges << form->ComboBox2->itemText(i);
        QCOMPARE(factors, QStringList({"2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        QCOMPARE(ranges, QStringList({"10", "20", "50", "100", "200", "300", "400", "500", "999"}));
        for (QComboBox* box : {form->ComboBox1, form->ComboBox2}) {
            QVERIFY(box->isEditable());
            QVERIFY(!box->completer());
            QCOMPARE(box->insertPolicy(), QComboBox::NoInsert);
            QCOMPARE(box->view()->sizeHintForRow(0), 23);
        }
        QVERIFY(!form->CheckBox1->isChecked());
        QCOMPARE(form->CheckBox1->toolTip(), QStringLiteral("Pause every minute"));
        QCOMPARE(form->Image1->Surface().Image().size(), QSize(640, 480));
        QVERIFY(form->Image1->Surface().Font().bold());
        QCOMPARE(form->Image1->Surface().Font().pointSize(), 22);
    }

    void screenReadersHearEveryControlByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("heard");
        QTest::newRow("score") << "Edit1" << "Score";
        QTest::newRow("factor box") << "ComboBox1" << "Factor";
        QTest::newRow("range box") << "ComboBox2" << "Up to";
        QTest::newRow("board") << "Image1" << "Board";
        QTest::newRow("pause") << "Button1" << "Pause";
        QTest::newRow("go") << "Button2" << "Go!";
        QTest::newRow("clear") << "Button3" << "Clear";
        QTest::newRow("show mins") << "CheckBox1" << "Show mins";
    }

    void screenReadersHearEveryControlByName()
    {
        QFETCH(QString, name);
        QFETCH(QString, heard);
        QWidget* widget = Control(name);
        // A choice box is heard by its text field; its label is its buddy.
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            QAccessibleInterface* self = QAccessible::queryAccessibleInterface(box);
            bool labelled = false;
            for (const auto& [other, relation] : self->relations(QAccessible::AllRelations))
                labelled |= other->object() == (box == form->ComboBox1 ? form->Label1 : form->Label2);
            QVERIFY(labelled);
            widget = box->lineEdit();
        }
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(control);
        QCOMPARE(control->text(QAccessible::Name), heard);
        if (name == "Image1") QVERIFY(control->text(QAccessible::Description).contains(QStringLiteral("multiple")));
    }

    void tabOrderFollowsTheDesign()
    {
        const QList<QWidget*> expected = {form->Button1, form->Button2, form->Edit1, form->ComboBox1,
                                          form->ComboBox2, form->Button3, form->CheckBox1};
        QList<QWidget*> chain;
        QWidget* w = form->Button1;
        do {
            if (expected.contains(w) && !chain.contains(w)) chain << w;
            w = w->nextInFocusChain();
        } while (w != form->Button1);
        QCOMPARE(chain, expected);
    }

    void labelsFitBesideTheirNeighbours()
    {
        // The sentence must end before the factor that continues it.
        QVERIFY2(form->Label3->geometry().right() < form->Label4->x(),
                 qPrintable(QString::number(form->Label3->geometry().right())));
        QVERIFY(form->Label5->geometry().bottom() < form->Edit1->y());
        QVERIFY(form->Label1->geometry().bottom() < form->ComboBox1->y());
        QVERIFY(form->Label2->geometry().bottom() < form->ComboBox2->y());
        QVERIFY(form->Label1->geometry().right() < form->width());
        for (auto [label, designed] : {std::pair{form->Label1, 59}, {form->Label2, 51}, {form->Label5, 54}})
            QVERIFY2(qAbs(label->width() - designed) <= 4, qPrintable(label->text() + " " + QString::number(label->width())));
    }

    void factorLabelGrowsWithItsText()
    {
        for (const char* typed : {"10", "-12"}) {
            form->ComboBox1->lineEdit()->selectAll();
            QTest::keyClicks(form->ComboBox1->lineEdit(), QString::fromLatin1(typed));
            QCOMPARE(form->Label4->text(), QString::fromLatin1(typed));
            QVERIFY(form->Label4->width() >= form->Label4->fontMetrics().horizontalAdvance(form->Label4->text()));
        }
        // The "-" alone, on the way to "-12", is no number.
        QCOMPARE(OnlyBox().text, LeftToRightMark + "'" + Apart(QStringLiteral("-")) + "' is not a valid integer value");
    }

    void focusStartsOnPause()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), form->Button1);
    }

    void theFrameStandsAtTheScreenCorner()
    {
        QCOMPARE(form->frameGeometry().topLeft(), QPoint(0, 0));
        QCOMPARE(form->geometry().size(), QSize(434, 492));
    }

    void startShowsTheEmptyGrid()
    {
        struct Spot { int x, y; QRgb color; };
        const Spot spots[] = {{0, 0, Black}, {74, 0, Black}, {75, 0, Black}, {37, 50, White}, {76, 1, White},
                              {0, 99, Black}, {0, 100, Black}, {299, 399, Black}, {298, 398, White},
                              {300, 0, White}, {639, 479, White}, {150, 200, Black}};
        for (const Spot& s : spots) QCOMPARE(Pixel(*form, s.x, s.y), s.color);
        QCOMPARE(CountPixels(*form, QRect(0, 0, 300, 400), Bluish), 0);
    }

    void drawingPassPaintsBoxesNumbersAndTheFrame()
    {
        FillBoard("7");
        gameState.ScrollOffset = 0;
        gameState.FrameX = 100;
        gameState.FrameY = 100;
        form->Timer1Timer();
        QCOMPARE(Pixel(*form, 0, 0), Black);   // a slot's outer box
        QCOMPARE(Pixel(*form, 1, 1), Blue);    // one pixel inside it, the blue box
        QCOMPARE(Pixel(*form, 2, 2), White);
        for (auto [x, y] : {std::pair{100, 100}, {174, 100}, {100, 199}, {174, 199}, {137, 100}})
            QCOMPARE(Pixel(*form, x, y), Red);
        QCOMPARE(Pixel(*form, 101, 101), White);
        QVERIFY(CountPixels(*form, QRect(20, 30, 40, 40), Bluish) > 20);     // the 7 of the top left slot
        QVERIFY(CountPixels(*form, QRect(125, 130, 40, 40), Reddish) > 20);  // the factor in the frame
        // Whatever lies under the frame is wiped by its white inside.
        QCOMPARE(CountPixels(*form, QRect(101, 101, 73, 98), Bluish), 0);
        QCOMPARE(gameState.ScrollOffset, 1);
    }

    void goStartsPlayWithAFullBoard()
    {
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(TimersOn());
        for (const auto& column : gameState.CellText)
            for (const auto& cell : column) QVERIFY(!cell.empty());
        QTRY_VERIFY(gameState.ScrollOffset > 0);  // the animation timer is running the board
    }

    void pressesCountWhicheverButtonAndBothClicksOfADoubleClick()
    {
        FillBoard("8");
        QTest::mouseClick(form->Image1, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 10));
        QCOMPARE(form->Edit1->text(), QStringLiteral("1"));
        // A real double click comes as a press, then a double-click event for
        // the second press.
        QTest::mouseClick(form->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseDClick(form->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(form->Edit1->text(), QStringLiteral("3"));
        QCOMPARE(gameState.CellText[0][1], std::string("1"));
    }

    // Mirrored, the board moves to the window's other side as a whole: its
    // picture is not mirrored, its columns keep their order, and a press
    // lands on what is drawn under it.
    void mirroredWindowKeepsTheBoardAsDrawn()
    {
        const auto direction = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LayoutDirectionAuto); });
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        QVERIFY(OpenWindow());
        FillBoard("7");
        gameState.CellText[0].fill("8");
        gameState.ScrollOffset = 0;
        form->Timer1Timer();
        const QImage shown = form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, form->Image1->Surface().Image().copy(0, 0, 300, 400).convertToFormat(QImage::Format_RGB32));
        QVERIFY(CountPixels(*form, QRect(20, 30, 40, 40), Bluish) > 20);  // the 8 of the left column, at the left
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(10, 50));
        QCOMPARE(form->Edit1->text(), QStringLiteral("1"));
        QCOMPARE(gameState.CellText[0][1], std::string("4"));
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(290, 50));
        QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
        QCOMPARE(gameState.CellText[3][1], std::string("7"));
    }

    void pressBeforeTheFirstGoShowsTheConversionError()
    {
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(100, 100));
        const SeenBox box = OnlyBox();
        // An empty text has nothing to set apart.
        QCOMPARE(box.text, LeftToRightMark + "'' is not a valid integer value");
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.title, QStringLiteral("Tessmara"));
        QCOMPARE(box.buttons, 1);
        QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
    }

    void typingIntoTheFactorBoxChangesTheFactor()
    {
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        form->ComboBox1->lineEdit()->selectAll();
        QTest::keyClick(form->ComboBox1->lineEdit(), Qt::Key_3);
        QCOMPARE(gameState.Factor, 3);
        QCOMPARE(form->Label4->text(), QStringLiteral("3"));
        QVERIFY(TimersOff());
        QCOMPARE(form->Timer1->interval(), 20);
    }

    void refusedFactorsShowTheirErrors_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "abc" << LeftToRightMark + "'" + Apart(QStringLiteral("abc")) + "' is not a valid integer value";
        QTest::newRow("zero") << "0" << LeftToRightMark + "'" + Apart(QStringLiteral("0")) + "' is not a valid factor";
        QTest::newRow("markup stays text") << "<b>x" << LeftToRightMark + "'" + Apart(QStringLiteral("<b>x")) + "' is not a valid integer value";
    }

    void refusedFactorsShowTheirErrors()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        form->ComboBox1->lineEdit()->setText(typed);
        emit form->ComboBox1->lineEdit()->textEdited(typed);
        const SeenBox box = OnlyBox();
        QCOMPARE(box.text, message);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(TimersOff());
        QCOMPARE(gameState.Factor, 2);
        QCOMPARE(form->Label4->text(), QStringLiteral("2"));
    }

    void returnOrEnterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("report");
        QTest::newRow("Go! by Return") << "Button2" << int(Qt::Key_Return) << true << false;
        QTest::newRow("Pause by Enter") << "Button1" << int(Qt::Key_Enter) << false << true;
        QTest::newRow("Clear by Return") << "Button3" << int(Qt::Key_Return) << false << false;
    }

    void returnOrEnterPressesTheFocusedButton()
    {
        QFETCH(QString, name);
        QFETCH(int, key);
        QFETCH(bool, playing);
        QFETCH(bool, report);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        form->Edit1->setText(QStringLiteral("5"));
        Control(name)->setFocus();
        QTest::keyClick(Control(name), static_cast<Qt::Key>(key));
        QCOMPARE(TimersOn(), playing);
        if (report) QVERIFY(OnlyBox().text.startsWith(LeftToRightMark + QStringLiteral("Time: ")));
        QCOMPARE(form->Edit1->text(), name == "Button3" ? QStringLiteral("0") : QStringLiteral("5"));
    }

    // Where the locale writes digits of its own, the window shows every
    // number in them, and takes what the player types in them, in another
    // script's digits or in 0-9, as the same number.
    void numbersShowInTheLocalesDigits_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("digits");  // 0 to 9, as shown
        QTest::newRow("Persian") << "fa_IR" << QStringLiteral("۰۱۲۳۴۵۶۷۸۹");
        QTest::newRow("Egyptian Arabic") << "ar_EG" << QStringLiteral("٠١٢٣٤٥٦٧٨٩");
    }

    void numbersShowInTheLocalesDigits()
    {
        QFETCH(QString, locale);
        QFETCH(QString, digits);
        const auto shown = [&digits](QString text) {
            for (int d = 0; d < 10; ++d) text.replace(QChar(u'0' + d), digits[d]);
            return text;
        };
        ShowDigitsOf(QLocale(locale));
        const auto western = qScopeGuard([] { ShowDigitsOf(QLocale::c()); });
        QVERIFY(OpenWindow());  // built in the locale's digits
        QCOMPARE(form->Label4->text(), shown("2"));
        QCOMPARE(form->Edit1->text(), shown("0"));
        const auto items = [](const QComboBox* box) {
            QStringList texts;
            for (int i = 0; i < box->count(); ++i) texts.append(box->itemText(i));
            return texts;
        };
        QStringList factors{"2", "3", "4", "5", "6", "7", "8", "9", "10"};
        QStringList ranges{"10", "20", "50", "100", "200", "300", "400", "500", "999"};
        for (QString& item : factors) item = shown(item);
        for (QString& item : ranges) item = shown(item);
        QCOMPARE(items(form->ComboBox1), factors);
        QCOMPARE(items(form->ComboBox2), ranges);
        QCOMPARE(form->ComboBox1->currentText(), shown("2"));
        QCOMPARE(form->ComboBox2->currentText(), shown("100"));

        for (const QString& typed : {QStringLiteral("۱۲"), QStringLiteral("١٢"), QStringLiteral("12")}) {
            form->ComboBox1->lineEdit()->setText(typed);
            emit form->ComboBox1->lineEdit()->textEdited(typed);
            QCOMPARE(gameState.Factor, 12);
            QCOMPARE(form->Label4->text(), shown("12"));
        }
        const QString range = shown("50");
        form->ComboBox2->lineEdit()->setText(range);
        emit form->ComboBox2->lineEdit()->textEdited(range);
        QCOMPARE(gameState.RangeTop, 50);

        // The score is shown in the locale's digits and read back from them.
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        FillBoard("24");
        form->Image1MouseDown(10, 150);
        QCOMPARE(form->Edit1->text(), shown("1"));
        form->Image1MouseDown(85, 150);
        QCOMPARE(form->Edit1->text(), shown("2"));

        gameState.Minutes = 1;
        gameState.Seconds = 5;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(OnlyBox().text, LeftToRightMark + shown("Time: 1 min 5 s. Factor: ") + Apart(shown("12")) +
                                     ". Up to: " + Apart(range) + ". MAX SCORE: " + shown("2") + ".");
    }

    void pauseShowsTheReport()
    {
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        gameState.Minutes = 1;
        gameState.Seconds = 5;
        gameState.BestScore = 12;
        form->ComboBox1->setEditText(QStringLiteral("3"));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        const SeenBox box = OnlyBox();
        QCOMPARE(box.text, LeftToRightMark + "Time: 1 min 5 s. Factor: " + Apart(QStringLiteral("3")) + ". Up to: " + Apart(QStringLiteral("100")) +
                               ". MAX SCORE: 12.");
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.title, QStringLiteral("Tessmara"));
        QCOMPARE(box.buttons, 1);
        QCOMPARE(box.details, QString());
        QVERIFY(box.fitsOnScreen);
        QVERIFY(TimersOff());
    }

    void showMinsPausesAtAFullMinute()
    {
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        form->CheckBox1->setChecked(true);
        gameState.Seconds = 59;
        form->Timer3Timer();
        const SeenBox box = OnlyBox();
        QVERIFY(box.text.startsWith(LeftToRightMark + QStringLiteral("Time: 1 min 0 s.")));
        QVERIFY(TimersOff());
    }

    void clearStopsPlayAndKeepsThePicture()
    {
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QTRY_VERIFY(gameState.ScrollOffset > 2);
        form->Edit1->setText(QStringLiteral("4"));
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QVERIFY(TimersOff());
        QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
        const QImage picture = form->Image1->Surface().Image().copy();
        QTest::qWait(60);
        QCOMPARE(form->Image1->Surface().Image(), picture);
    }

    void goDuringPlayKeepsTheTimersRunning()
    {
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        const int id = form->Timer1->timerId();
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCOMPARE(form->Timer1->timerId(), id);  // start() would have made a new one
    }

    // Each timer runs its own operation: with its interval shortened and the
    // others off, the re-aim timer aims the frame anew (steps of 1 to 4 at
    // this fall step) and nothing else; the clock timer counts seconds.
    void eachTimerRunsItsOwnOperation_data()
    {
        QTest::addColumn<QString>("timer");
        QTest::newRow("re-aim") << "Timer2";
        QTest::newRow("clock") << "Timer3";
    }

    void eachTimerRunsItsOwnOperation()
    {
        QFETCH(QString, timer);
        FillBoard("7");
        gameState.FrameDX = 9;  // no step the re-aim draws
        gameState.FrameDY = 9;
        GameTimer* running = timer == "Timer2" ? form->Timer2 : form->Timer3;
        running->setInterval(5);
        running->start();
        const auto reaimed = [] {
            return gameState.FrameDX >= 1 && gameState.FrameDX <= 4 && gameState.FrameDY >= 1 && gameState.FrameDY <= 4;
        };
        if (timer == "Timer2") {
            QTRY_VERIFY(reaimed());
            QCOMPARE(gameState.Seconds, 0);
        } else {
            QTRY_VERIFY(gameState.Seconds >= 2);
            QCOMPARE(gameState.FrameDX, 9);
            QCOMPARE(gameState.FrameDY, 9);
        }
        QCOMPARE(gameState.ScrollOffset, 0);  // the animation timer's work, not theirs
    }

    // The report stops the board where it stands: the rows, the frame and its
    // steps, and the picture, as they were when the player pressed "Pause".
    void pauseLeavesTheBoardWhereItStands()
    {
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QTRY_VERIFY(gameState.ScrollOffset > 2);
        game::GameState pressed;
        QImage picture;
        // Pressed and released in one go: no tick comes between the two.
        connect(form->Button1, &QPushButton::pressed, this, [&] {
            pressed = gameState;
            picture = form->Image1->Surface().Image().copy();
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(OnlyBox().text.startsWith(LeftToRightMark + QStringLiteral("Time: ")));
        QVERIFY(TimersOff());
        QCOMPARE(gameState.ScrollOffset, pressed.ScrollOffset);
        QCOMPARE(gameState.FrameX, pressed.FrameX);
        QCOMPARE(gameState.FrameY, pressed.FrameY);
        QCOMPARE(gameState.FrameDX, pressed.FrameDX);
        QCOMPARE(gameState.FrameDY, pressed.FrameDY);
        QCOMPARE(gameState.CellText, pressed.CellText);
        QCOMPARE(form->Image1->Surface().Image(), picture);
    }

    // "Go!" deals a fresh board; the frame goes on from where it is.
    void goLeavesTheFrameAlone()
    {
        gameState.FrameX = 211;
        gameState.FrameY = 17;
        gameState.FrameDX = -3;
        gameState.FrameDY = 2;
        gameState.ScrollOffset = 41;
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(TimersOn());
        QCOMPARE(gameState.FrameX, 211);
        QCOMPARE(gameState.FrameY, 17);
        QCOMPARE(gameState.FrameDX, -3);
        QCOMPARE(gameState.FrameDY, 2);
        QCOMPARE(gameState.ScrollOffset, 41);
    }

    // A range the player types that is no number: the error box, and the box
    // keeps the text as typed while the range stays the last one taken.
    void aRefusedRangeKeepsTheTextAndTheRange()
    {
        QVERIFY(FocusForTyping(form->ComboBox2));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3x"));
        const SeenBox box = OnlyBox();
        QCOMPARE(box.text, LeftToRightMark + "'" + Apart(QStringLiteral("3x")) + "' is not a valid integer value");
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(form->ComboBox2->currentText(), QStringLiteral("3x"));
        QCOMPARE(form->ComboBox2->lineEdit()->cursorPosition(), 2);
        QCOMPARE(gameState.RangeTop, 3);
        QVERIFY(TimersOff());
        // The numbers dealt next come from the range still in force.
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        for (const auto& column : gameState.CellText)
            for (const auto& cell : column) QVERIFY(cell == "1" || cell == "2" || cell == "3");
    }
};

QTEST_MAIN(WindowTest)

#include "window_test.moc"
