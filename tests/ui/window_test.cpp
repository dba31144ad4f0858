// SPDX-License-Identifier: MIT
// The window as a player meets it: its controls, its wiring to the game, its
// board picture and its boxes, driven headless.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <memory>

#include "board/board_image.h"
#include "cells.h"
#include "choice_box.h"
#include "game_timer.h"
#include "random_draw.h"
#include "score_edit.h"

namespace {

// What a modal box showed before the box closer pressed its OK button.
struct SeenBox {
    QString title, text, details;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool fitsOnScreen = false;  // the whole box, its OK button included
};

bool FitsOnScreen(QMessageBox* box)
{
    const QRect screen = box->screen()->availableGeometry();
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    const QRect okArea(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    return screen.contains(box->frameGeometry()) && ok->isVisible() && screen.contains(okArea);
}

QRgb Pixel(const TForm1& form, int x, int y) { return form.Image1->Surface().Image().pixel(x, y) & 0xFFFFFF; }

constexpr QRgb White = 0xFFFFFF, Black = 0x000000, Blue = 0x0000FF, Red = 0xFF0000;

int CountPixels(const TForm1& form, QRect area, const std::function<bool(QColor)>& match)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += match(QColor(Pixel(form, x, y)));
    return count;
}

bool Bluish(QColor c) { return c.blue() > 160 && c.red() < 100 && c.green() < 100; }
bool Reddish(QColor c) { return c.red() > 160 && c.blue() < 100 && c.green() < 100; }

void FillBoard(const std::string& number)
{
    for (auto& column : gameState.CellText) column.fill(number);
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // Every modal box is read and closed as soon as it opens, so that no test
    // waits on a player; a test takes the boxes it expects.
    QList<SeenBox> boxes;
    QTimer boxCloser;

    QWidget* Control(const QString& name) const { return form->findChild<QWidget*>(name); }
    bool TimersOn() const { return form->Timer1->isActive() && form->Timer2->isActive() && form->Timer3->isActive(); }
    bool TimersOff() const { return !form->Timer1->isActive() && !form->Timer2->isActive() && !form->Timer3->isActive(); }

private slots:
    void initTestCase()
    {
        QApplication::setApplicationName(QStringLiteral("Tessmara"));
        boxCloser.setInterval(5);
        connect(&boxCloser, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            boxes.append({box->windowTitle(), box->text(), box->detailedText(), box->icon(),
                          static_cast<int>(box->buttons().size()), FitsOnScreen(box)});
            box->button(QMessageBox::Ok)->click();
        });
        boxCloser.start();
    }

    void init()
    {
        game::RestartRandom();
        gameState = game::InitialGameState();
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup()
    {
        form.reset();
        QVERIFY2(boxes.isEmpty(), qPrintable("a box nobody expected: " + (boxes.isEmpty() ? QString() : boxes[0].text)));
        boxes.clear();
    }

    // Focuses a choice box as a player's click does, its text selected so
    // that what is typed next replaces it.
    bool FocusForTyping(QComboBox* box, bool selectAll = true)
    {
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get())) return false;
        box->setFocus(Qt::MouseFocusReason);
        if (!QTest::qWaitFor([box] { return QApplication::focusWidget() == box; })) return false;
        if (selectAll) box->lineEdit()->selectAll();
        return true;
    }

    SeenBox OnlyBox()
    {
        if (boxes.size() != 1) {
            QTest::qFail(qPrintable(QString::number(boxes.size()) + " boxes instead of one"), __FILE__, __LINE__);
            boxes.clear();
            return {};
        }
        return boxes.takeFirst();
    }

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

    void controlsAreAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");  // labels: their place; they size themselves
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("color");
        const QColor windowText = QApplication::palette().color(QPalette::ButtonText);
        QTest::newRow("board") << "Image1" << QRect(27, 32, 300, 400) << "" << 0 << false << QColor();
        QTest::newRow("factor label") << "Label1" << QRect(333, 135, 0, 0) << "Factor:" << 19 << false << QColor(0, 0, 255);
        QTest::newRow("range label") << "Label2" << QRect(333, 238, 0, 0) << "UP to:" << 19 << false << QColor(128, 0, 0);
        QTest::newRow("sentence") << "Label3" << QRect(98, 10, 0, 0) << "Click only on the multiples of" << 11 << false << QColor(0, 0, 255);
        QTest::newRow("factor shown") << "Label4" << QRect(241, 6, 0, 0) << "2" << 15 << true << QColor(255, 0, 0);
        QTest::newRow("score label") << "Label5" << QRect(333, 32, 0, 0) << "Score:" << 19 << false << QColor(255, 0, 0);
        QTest::newRow("pause") << "Button1" << QRect(189, 438, 138, 42) << "Pause" << 19 << true << windowText;
        QTest::newRow("go") << "Button2" << QRect(27, 438, 142, 42) << "Go!" << 19 << true << windowText;
        QTest::newRow("score") << "Edit1" << QRect(333, 61, 84, 33) << "0" << 21 << true << QColor(255, 0, 0);
        QTest::newRow("factor box") << "ComboBox1" << QRect(333, 164, 84, 31) << "2" << 19 << true << QColor(0, 0, 255);
        QTest::newRow("range box") << "ComboBox2" << QRect(333, 267, 84, 31) << "100" << 19 << true << QColor(128, 0, 0);
        QTest::newRow("clear") << "Button3" << QRect(333, 344, 84, 88) << "Clear" << 19 << true << windowText;
        QTest::newRow("show mins") << "CheckBox1" << QRect(344, 453, 97, 17) << "Show mins" << 11 << false << QColor();
    }

    void controlsAreAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(QColor, color);
        QWidget* control = Control(name);
        QVERIFY(control);
        if (geometry.isEmpty())
            QCOMPARE(control->pos(), geometry.topLeft());
        else
            QCOMPARE(control->geometry(), geometry);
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
        QCOMPARE(OnlyBox().text, QStringLiteral("'-' is not a valid integer value"));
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

    void pressBeforeTheFirstGoShowsTheConversionError()
    {
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(100, 100));
        const SeenBox box = OnlyBox();
        QCOMPARE(box.text, QStringLiteral("'' is not a valid integer value"));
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

    void typingTenOverTheSelectionIsTwoChangesWithoutCompletion()
    {
        QSignalSpy resets(form->Edit1, &QLineEdit::textChanged);
        form->Edit1->setText(QStringLiteral("5"));
        form->ComboBox1->lineEdit()->selectAll();
        QTest::keyClick(form->ComboBox1->lineEdit(), Qt::Key_1);
        QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("1"));  // not completed to 10
        QCOMPARE(gameState.Factor, 1);
        form->Edit1->setText(QStringLiteral("5"));
        QTest::keyClick(form->ComboBox1->lineEdit(), Qt::Key_0);
        QCOMPARE(gameState.Factor, 10);
        QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
        QCOMPARE(form->ComboBox1->count(), 9);
    }

    void enterInAChoiceBoxIsNoChange_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");  // "" leaves the box's text as it is
        QTest::newRow("factor as it starts") << "ComboBox1" << "";
        QTest::newRow("factor, a typed item") << "ComboBox1" << "9";
        QTest::newRow("factor, no item") << "ComboBox1" << "11";
        QTest::newRow("range, a typed item") << "ComboBox2" << "50";
    }

    // The keys go where a player's go: to the focused widget, which for a
    // choice box is the box, not its text field.
    void enterInAChoiceBoxIsNoChange()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        auto* box = qobject_cast<ChoiceBox*>(Control(name));
        QVERIFY(FocusForTyping(box));
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(FocusForTyping(box, false));
        QSignalSpy changes(box, &ChoiceBox::Changed);
        QSignalSpy finished(box->lineEdit(), &QLineEdit::editingFinished);
        QSignalSpy returned(box->lineEdit(), &QLineEdit::returnPressed);
        const QString text = box->currentText();
        const int current = box->currentIndex();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(finished.count() + returned.count(), 0);  // nothing downstream hears of it
        QVERIFY(TimersOn());
        QCOMPARE(box->count(), 9);
        QCOMPARE(box->currentText(), text);
        QCOMPARE(box->currentIndex(), current);
    }

    void leavingAChoiceBoxIsNoChange_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");  // names an item other than the current one
        QTest::addColumn<bool>("byGo");      // leaves by a click on "Go!", else by Tab
        QTest::newRow("factor, tab") << "ComboBox1" << "9" << false;
        QTest::newRow("factor, go") << "ComboBox1" << "9" << true;
        QTest::newRow("range, tab") << "ComboBox2" << "50" << false;
        QTest::newRow("range, go") << "ComboBox2" << "50" << true;
    }

    void leavingAChoiceBoxIsNoChange()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(bool, byGo);
        auto* box = qobject_cast<QComboBox*>(Control(name));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        box->lineEdit()->setFocus();
        QTRY_VERIFY(box->lineEdit()->hasFocus());
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), typed);
        FillBoard("7");
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(10, 150));
        QCOMPARE(form->Edit1->text(), QStringLiteral("-1"));
        gameState.Minutes = 3;
        if (byGo)
            QTest::mouseClick(form->Button2, Qt::LeftButton);
        else
            QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        QVERIFY(!box->lineEdit()->hasFocus());
        QCOMPARE(form->Edit1->text(), QStringLiteral("-1"));
        QCOMPARE(gameState.Minutes, 3);
        QCOMPARE(box->currentText(), typed);
        QCOMPARE(TimersOn(), byGo);
    }

    void choiceBoxItemsStillStepWithArrowsAndWheel()
    {
        form->ComboBox1->setFocus();
        QTest::keyClick(form->ComboBox1, Qt::Key_Down);
        QCOMPARE(gameState.Factor, 3);
        QWheelEvent wheel(QPointF(10, 10), form->ComboBox1->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->ComboBox1, &wheel);
        QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("4"));
        QCOMPARE(gameState.Factor, 4);
    }

    void aTypedItemIsWhereTheBoxStepsFrom_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");  // over the box's whole text
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("reached");
        QTest::newRow("factor, down") << "ComboBox1" << "9" << "down" << "10";
        QTest::newRow("factor, up") << "ComboBox1" << "9" << "up" << "8";
        QTest::newRow("factor, wheel") << "ComboBox1" << "9" << "wheel" << "10";
        QTest::newRow("factor, list") << "ComboBox1" << "9" << "list" << "10";
        QTest::newRow("factor, down after leaving and coming back") << "ComboBox1" << "9" << "back, down" << "10";
        // A text that names no item leaves the last item picked or typed selected.
        QTest::newRow("factor, no item, down") << "ComboBox1" << "11" << "down" << "3";
        QTest::newRow("range, down") << "ComboBox2" << "50" << "down" << "100";
        QTest::newRow("range, up") << "ComboBox2" << "50" << "up" << "20";
        QTest::newRow("range, wheel") << "ComboBox2" << "50" << "wheel" << "100";
        QTest::newRow("range, list") << "ComboBox2" << "50" << "list" << "100";
        QTest::newRow("range, down after leaving and coming back") << "ComboBox2" << "50" << "back, down" << "100";
    }

    void aTypedItemIsWhereTheBoxStepsFrom()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, step);
        QFETCH(QString, reached);
        auto* box = qobject_cast<ChoiceBox*>(Control(name));
        QSignalSpy changes(box, &ChoiceBox::Changed);
        QVERIFY(FocusForTyping(box));
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(changes.count(), typed.size());  // one a key, the item made current no more
        QCOMPARE(box->currentText(), typed);
        QCOMPARE(box->lineEdit()->cursorPosition(), typed.size());  // the typing goes on where it was
        QVERIFY(box->lineEdit()->isUndoAvailable());
        if (step.startsWith(QStringLiteral("back"))) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != box);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), box);
            QCOMPARE(changes.count(), typed.size());
        }
        if (step.endsWith(QStringLiteral("down"))) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        } else if (step == QStringLiteral("up")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        } else if (step == QStringLiteral("wheel")) {
            QWheelEvent wheel(QPointF(10, 10), box->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &wheel);
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
            QAbstractItemView* list = box->view();
            QTRY_VERIFY(list->isVisible());
            QCOMPARE(list->currentIndex().data().toString(), typed);  // the list opens on the typed item
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
            QTRY_VERIFY(!list->isVisible());
        }
        QCOMPARE(box->currentText(), reached);
        QCOMPARE(changes.count(), typed.size() + 1);
        QCOMPARE(name == "ComboBox1" ? gameState.Factor : gameState.RangeTop, reached.toInt());
    }

    void pickingFromTheOpenListChangesTheFactor()
    {
        form->ComboBox1->showPopup();
        QAbstractItemView* list = form->ComboBox1->view();
        QTRY_VERIFY(list->isVisible());
        const QModelIndex five = list->model()->index(3, 0);
        list->setCurrentIndex(five);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("5"));
        QCOMPARE(gameState.Factor, 5);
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
        if (report) QVERIFY(OnlyBox().text.startsWith(QStringLiteral("Time: ")));
        QCOMPARE(form->Edit1->text(), name == "Button3" ? QStringLiteral("0") : QStringLiteral("5"));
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

    void pickingARangeItemChangesTheRange()
    {
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        form->ComboBox2->setFocus();
        QTest::keyClick(form->ComboBox2, Qt::Key_Down);
        QCOMPARE(form->ComboBox2->currentText(), QStringLiteral("200"));
        QCOMPARE(gameState.RangeTop, 200);
        QVERIFY(TimersOff());
    }

    void programSettingAChoiceTextIsNoChange()
    {
        form->ComboBox1->setEditText(QStringLiteral("5"));
        form->ComboBox2->setCurrentIndex(0);
        QCOMPARE(gameState.Factor, 2);
        QCOMPARE(gameState.RangeTop, 100);
    }

    void refusedFactorsShowTheirErrors_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "abc" << "'abc' is not a valid integer value";
        QTest::newRow("zero") << "0" << "'0' is not a valid factor";
        QTest::newRow("markup stays text") << "<b>x" << "'<b>x' is not a valid integer value";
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

    void longTextsAreCutInTheirBoxes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const QString spaced = QStringLiteral("1 ").repeated(5000);
        const QString digits = QStringLiteral("7").repeated(10000);
        const QString ellipsis(QChar(0x2026));
        QTest::newRow("spaced ones") << spaced << "'" + spaced.left(60) + ellipsis + "' is not a valid integer value";
        QTest::newRow("ten thousand digits") << digits << "'" + digits.left(60) + ellipsis + "' is not a valid integer value";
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
        // The box holds the first 1024 characters of a longer text.
        const QString whole = "'" + typed.left(1024) + "' is not a valid integer value";
        QCOMPARE(box.details, shown == whole ? QString() : whole);
        QVERIFY(box.fitsOnScreen);
    }

    void aPasteKeepsItsFirstThousandCharacters()
    {
        QLineEdit* field = form->ComboBox2->lineEdit();
        QApplication::clipboard()->setText(QStringLiteral("12") + QStringLiteral("0").repeated(30000));
        field->selectAll();
        field->paste();
        QCOMPARE(field->text().size(), 1024);
        QVERIFY(field->text().startsWith(QStringLiteral("1200")));
        QCOMPARE(OnlyBox().details, "'" + field->text() + "' is not a valid integer value");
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

    void longEditsKeepOnlyTheirLatestStepToUndo_data()
    {
        QTest::addColumn<bool>("lastByKey");  // the edit past the bound is a key typed over the text, else a paste
        QTest::newRow("a paste") << false;
        QTest::newRow("a key over the whole text") << true;
    }

    // Each of these edits takes out or puts in about a thousand characters; the
    // history holds one step a character, so it starts again on the way.
    void longEditsKeepOnlyTheirLatestStepToUndo()
    {
        QFETCH(bool, lastByKey);
        auto* box = form->ComboBox2;
        QVERIFY(FocusForTyping(box, false));
        QLineEdit* field = box->lineEdit();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        QVERIFY(field->isUndoAvailable());  // short edits keep their undo
        const auto paste = [field](const QString& text) {
            QApplication::clipboard()->setText(text);
            field->selectAll();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        };
        const QString zeros = QStringLiteral("0").repeated(1023);
        paste(zeros + "7");
        paste(zeros + "8");
        if (lastByKey) {
            field->selectAll();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
        } else {
            paste(zeros + "9");
        }
        const QString last = lastByKey ? QStringLiteral("3") : zeros + "9";
        QTest::qWait(1);  // the history starts again once the field has finished with the edit
        QCOMPARE(field->text(), last);
        QCOMPARE(field->cursorPosition(), last.size());
        QCOMPARE(gameState.RangeTop, last.toInt());  // the edit was a change; starting the history again was none
        form->Edit1->setText(QStringLiteral("4"));
        QTest::qWait(1);
        QCOMPARE(form->Edit1->text(), QStringLiteral("4"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), zeros + "8");
        QVERIFY(!field->isUndoAvailable());  // what came before is forgotten
        QCOMPARE(gameState.RangeTop, 8);     // an undo is the player's edit
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(field->text(), last);
    }

    void fewKeysOnALongTextKeepTheirUndo()
    {
        QVERIFY(FocusForTyping(form->ComboBox2));
        QLineEdit* field = form->ComboBox2->lineEdit();
        const QString digits = QStringLiteral("0").repeated(1014) + QStringLiteral("1234567890");
        QApplication::clipboard()->setText(digits);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        for (int i = 0; i < 5; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::qWait(1);
        QCOMPARE(field->text(), digits.left(1019));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), digits);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("100"));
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
        QCOMPARE(box.text, QStringLiteral("Time: 1 min 5 s. Factor: 3. Up to: 100. MAX SCORE: 12."));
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
        QVERIFY(box.text.startsWith(QStringLiteral("Time: 1 min 0 s.")));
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
};

QTEST_MAIN(WindowTest)

#include "window_test.moc"
