// SPDX-License-Identifier: MIT
// The choice boxes as a player types into them, picks from them and leaves
// them, with what each change does to the game, and their undo history.
#include <QAbstractItemView>
#include <QClipboard>
#include <QLibraryInfo>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QTranslator>
#include <QWheelEvent>
#include <algorithm>

#include "window_fixture.h"

namespace {

// The note on show, a tooltip window, if there is one.
const QWidget* ShownNote()
{
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->windowType() == Qt::ToolTip && window->isVisible()) return window;
    return nullptr;
}

} // namespace

class ChoiceBoxTest : public WindowFixture {
    Q_OBJECT

private slots:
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

    // Undo and redo, by Ctrl+Z and Ctrl+Shift+Z or from the field's menu, walk
    // back and forth through the steps one by one, wherever the history
    // starts again: an undo or a redo adds no step, so it never starts the
    // history again, and starting again never turns an undo into a redo nor
    // leaves the step the player is on. A step "over all" types its text over
    // the whole box, or pastes it if longer; "down" picks the next item with
    // the arrow key; one "at once" comes before the field has finished with
    // the one before.
    void undoAndRedoWalkTheHistoryInOrder_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("shown");  // the box's text after each step
        QTest::addColumn<QString>("language");   // Qt's own translation installed; empty: English
        const QString sevens = QStringLiteral("7").repeated(1024);
        QTest::newRow("undos past the bound")
            << QStringList{"over all:1", "over all:" + sevens, "delete all", "undo", "undo", "redo", "undo", "undo",
                           "undo", "redo", "redo", "redo", "redo", "undo", "undo", "undo"}
            << QStringList{"1", sevens, "", sevens, "1", sevens, "1", "100", "100", "1", sevens, "", "", sevens, "1", "100"}
            << QString();
        // From the menu, its items picked by the wording Qt gives them
        // ("menu:" and the item): in a translated language too, where
        // looking for the English wording would miss them and let the
        // menu's own undo count as an edit.
        const QStringList walk{"over all:1", "over all:" + sevens, "delete all", "undo", "undo", "redo", "undo",
                               "undo", "redo", "redo", "redo", "undo", "undo", "undo"};
        const QStringList walked{"1", sevens, "", sevens, "1", sevens, "1", "100", "1", sevens, "", sevens, "1", "100"};
        const auto fromMenu = [&walk](const QString& undo, const QString& redo) {
            QStringList steps = walk;
            for (QString& step : steps)
                if (step == QStringLiteral("undo") || step == QStringLiteral("redo"))
                    step = QStringLiteral("menu:") + (step == QStringLiteral("undo") ? undo : redo);
            return steps;
        };
        QTest::newRow("undos past the bound, from the menu") << fromMenu("&Undo", "&Redo") << walked << QString();
        QTest::newRow("undos past the bound, from the German menu")
            << fromMenu(QStringLiteral("&Rückgängig"), QStringLiteral("Wieder&herstellen")) << walked << "de";
        const QString zeros = QStringLiteral("0").repeated(1023);
        const QString z7 = zeros + "7", z8 = zeros + "8", z9 = zeros + "9";
        QTest::newRow("edits past the bound")
            << QStringList{"over all:" + z7, "over all:" + z8, "over all:" + z9, "undo", "undo", "redo", "redo", "undo"}
            << QStringList{z7, z8, z9, z8, z8, z9, z9, z8} << QString();
        QTest::newRow("an undo before the history starts again")
            << QStringList{"over all:" + z7, "over all:" + z8, "over all:" + z9, "undo at once", "undo", "undo", "redo",
                           "redo", "redo"}
            << QStringList{z7, z8, z9, z8, z7, "100", z7, z8, z9} << QString();
        // The undos come back to the text the latest edit made, with that
        // edit still there to redo.
        QTest::newRow("undos back to the edit's text before the history starts again")
            << QStringList{"over all:" + z7, "over all:" + z8, "over all:" + z7, "undo at once", "undo at once", "redo",
                           "redo", "undo", "undo", "undo"}
            << QStringList{z7, z8, z7, z8, z7, z8, z7, z8, z7, "100"} << QString();
        // A pick sets the box's text, which empties the history.
        QTest::newRow("a pick before the history starts again")
            << QStringList{"over all:" + z7, "over all:" + z8, "over all:" + z9, "down at once", "undo"}
            << QStringList{z7, z8, z9, "200", "200"} << QString();
    }

    void undoAndRedoWalkTheHistoryInOrder()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        QFETCH(QString, language);
        QTranslator qt;  // gone, and so taken out, with the test
        if (!language.isEmpty()) {
            QVERIFY2(qt.load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
                     "Qt's own translations are not installed (Debian: qt6-translations-l10n)");
            QCoreApplication::installTranslator(&qt);
        }
        auto* box = form->ComboBox2;
        QLineEdit* field = box->lineEdit();
        QVERIFY(FocusForTyping(box));
        const QString atOnce = QStringLiteral(" at once");
        for (qsizetype i = 0; i < steps.size(); ++i) {
            QString step = steps[i];
            if (step.endsWith(atOnce))
                step.chop(atOnce.size());
            else
                QCoreApplication::processEvents();  // the field finishes with the step before
            if (step.startsWith(QStringLiteral("over all:"))) {
                const QString text = step.mid(9);
                field->selectAll();
                if (text.size() == 1) {
                    QTest::keyClicks(box, text);
                } else {
                    QApplication::clipboard()->setText(text);
                    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                }
            } else if (step == QStringLiteral("down")) {
                QTest::keyClick(box, Qt::Key_Down);
            } else if (step == QStringLiteral("delete all")) {
                field->selectAll();
                QTest::keyClick(box, Qt::Key_Delete);
            } else if (step.startsWith(QStringLiteral("menu:"))) {
                const QPoint middle = field->rect().center();
                QContextMenuEvent click(QContextMenuEvent::Mouse, middle, field->mapToGlobal(middle));
                QApplication::sendEvent(field, &click);
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(menu);
                const QString name = step.mid(5);
                const QList<QAction*> actions = menu->actions();
                const auto action = std::find_if(actions.begin(), actions.end(),
                                                 [&name](const QAction* a) { return a->text().startsWith(name); });
                QVERIFY2(action != actions.end(), qPrintable("no " + name + " in the menu"));
                (*action)->trigger();
                menu->close();
            } else {
                QTest::keyClick(box, Qt::Key_Z, step == QStringLiteral("undo") ? Qt::ControlModifier
                                                                                : Qt::ControlModifier | Qt::ShiftModifier);
            }
            const auto seen = [](const QString& text) {
                return text.size() <= 10 ? '"' + text + '"'
                                         : QStringLiteral("%1 characters ending in %2").arg(text.size()).arg(text.back());
            };
            QVERIFY2(field->text() == shown[i], qPrintable(QStringLiteral("after step %1 (%2): %3, not %4")
                                                               .arg(i + 1)
                                                               .arg(steps[i].left(12), seen(field->text()), seen(shown[i]))));
        }
        boxes.clear();  // the error boxes of the texts that are no number
    }

    void aSelectionBeforeTheHistoryStartsAgainStays_data()
    {
        QTest::addColumn<Qt::Key>("from");     // where the selection starts
        QTest::addColumn<Qt::Key>("towards");  // the arrow that selects
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("cursor");
        QTest::newRow("to the right") << Qt::Key_Home << Qt::Key_Right << 0 << 2;
        QTest::newRow("to the left") << Qt::Key_End << Qt::Key_Left << 1022 << 1022;
    }

    // Selected right after a long paste, before the field has finished with
    // it: starting the history again leaves the selection and its cursor.
    void aSelectionBeforeTheHistoryStartsAgainStays()
    {
        QFETCH(Qt::Key, from);
        QFETCH(Qt::Key, towards);
        QFETCH(int, start);
        QFETCH(int, cursor);
        auto* box = form->ComboBox2;
        QLineEdit* field = box->lineEdit();
        QVERIFY(FocusForTyping(box));
        const QString zeros = QStringLiteral("0").repeated(1023);
        for (const QString& last : {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}) {
            QCoreApplication::processEvents();
            field->selectAll();
            QApplication::clipboard()->setText(zeros + last);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }
        QTest::keyClick(box, from);
        QTest::keyClick(box, towards, Qt::ShiftModifier);
        QTest::keyClick(box, towards, Qt::ShiftModifier);
        QCoreApplication::processEvents();
        QCOMPARE(field->text(), zeros + "9");
        QCOMPARE(field->selectionStart(), start);
        QCOMPARE(field->selectedText().size(), 2);
        QCOMPARE(field->cursorPosition(), cursor);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), zeros + "8");
        QVERIFY(!field->isUndoAvailable());  // the history did start again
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

    // The box holds 1,024 characters. An edit that would make its text longer
    // is refused whole, with a beep and a note under the box: the text, the
    // cursor, the selection and the undo history stay as they were, and the
    // game hears of no change. A paste cut short would give another number
    // than the one pasted.
    void anEditPastTheLimitChangesNothing_data()
    {
        QTest::addColumn<QString>("start");     // pasted over the box's text first, and taken
        QTest::addColumn<bool>("overAll");      // the edit replaces the whole text, else goes at its end
        QTest::addColumn<QString>("inserted");  // pasted, or one key typed
        const QString zeros = QStringLiteral("0").repeated(1023);
        QTest::newRow("1,023 zeros and 12 over the text") << "1005" << true << zeros + "12";
        QTest::newRow("a paste past the limit at the end") << QStringLiteral("0").repeated(999) + "7" << false
                                                           << QStringLiteral("0").repeated(25);
        QTest::newRow("a key past the limit") << QStringLiteral("0").repeated(1021) + "123" << false << "4";
        QTest::newRow("thirty thousand characters") << "55" << true << QStringLiteral("6").repeated(30000);
    }

    void anEditPastTheLimitChangesNothing()
    {
        QFETCH(QString, start);
        QFETCH(bool, overAll);
        QFETCH(QString, inserted);
        auto* box = form->ComboBox2;
        QLineEdit* field = box->lineEdit();
        QVERIFY(FocusForTyping(box));
        QApplication::clipboard()->setText(start);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), start);
        QCOMPARE(gameState.RangeTop, start.toInt());
        QTest::qWait(1);  // whatever the field does after an edit is done

        if (overAll)
            field->selectAll();
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QSignalSpy changes(box, &ChoiceBox::Changed);
        QSignalSpy refused(box, &ChoiceBox::EditRefused);
        form->Edit1->setText(QStringLiteral("6"));  // a change would reset the score
        if (inserted.size() == 1) {
            QTest::keyClicks(QApplication::focusWidget(), inserted);
        } else {
            QApplication::clipboard()->setText(inserted);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(field->text(), start);
        QCOMPARE(field->cursorPosition(), start.size());
        QCOMPARE(field->selectedText(), overAll ? start : QString());
        QTRY_COMPARE(refused.count(), 1);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("This box takes at most 1024 characters."));
        // Just under the box, where the player looks.
        const QWidget* note = ShownNote();
        QVERIFY(note);
        const QPoint under = note->geometry().topLeft() - box->mapToGlobal(box->rect().bottomLeft());
        QVERIFY2(under.x() >= 0 && under.x() < box->width() && under.y() > 0 && under.y() < box->height(),
                 qPrintable(QStringLiteral("%1, %2 from the box's corner").arg(under.x()).arg(under.y())));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(gameState.RangeTop, start.toInt());
        QCOMPARE(form->Edit1->text(), QStringLiteral("6"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("100"));  // the paste of the start, taken back
    }

    // A drag that offers to move its text and proposes so, as a text editor's
    // does: the box must tell it that it took nothing, or the source deletes
    // the text the box refused.
    void aDropPastTheLimitIsRefusedToItsSource_data()
    {
        QTest::addColumn<int>("dragged");      // characters, dragged onto "55"
        QTest::addColumn<QString>("grownTo");  // the box's text once the drag is over it; empty: "55" still
        QTest::addColumn<bool>("enterTaken");
        QTest::addColumn<bool>("dropTaken");
        QTest::newRow("1,023 characters") << 1023 << QString() << false << false;
        QTest::newRow("1,022 characters, up to the limit") << 1022 << QString() << true << true;
        // Where the keyboard stays with the window under a drag (Wayland).
        QTest::newRow("1,022 characters, the box grown under the drag") << 1022 << QStringLiteral("555") << true << false;
    }

    void aDropPastTheLimitIsRefusedToItsSource()
    {
        QFETCH(int, dragged);
        QFETCH(QString, grownTo);
        QFETCH(bool, enterTaken);
        QFETCH(bool, dropTaken);
        auto* box = form->ComboBox2;
        QLineEdit* field = box->lineEdit();
        box->setEditText(QStringLiteral("55"));
        QSignalSpy changes(box, &ChoiceBox::Changed);
        QMimeData data;
        const QString text = QStringLiteral("0").repeated(dragged);
        data.setText(text);
        const QPoint at(0, field->height() / 2);  // before the box's text, so a drop taken is still a number
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(enter.proposedAction(), Qt::MoveAction);
        QApplication::sendEvent(field, &enter);
        QCOMPARE(enter.isAccepted(), enterTaken);
        QCOMPARE(enter.dropAction(), enterTaken ? Qt::MoveAction : Qt::IgnoreAction);
        QCOMPARE(QToolTip::isVisible(), !enterTaken);  // the note, as the drag comes over the box
        if (!grownTo.isEmpty()) box->setEditText(grownTo);
        const QString before = box->currentText();

        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(field, &move);
        QCOMPARE(move.isAccepted(), dropTaken);
        QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(field, &drop);
        QCOMPARE(drop.isAccepted(), dropTaken);
        // Qt hands a drop only to a box that took the drag's coming in.
        if (enterTaken) QCOMPARE(drop.dropAction(), dropTaken ? Qt::MoveAction : Qt::IgnoreAction);
        QCOMPARE(box->currentText(), dropTaken ? text + before : before);
        QCOMPARE(changes.count(), dropTaken ? 1 : 0);
        if (enterTaken && !dropTaken) QTRY_VERIFY(QToolTip::isVisible());
    }

    // Up to the limit, a paste is taken exactly as it is.
    void aPasteUpToTheLimitIsTakenWhole()
    {
        QVERIFY(FocusForTyping(form->ComboBox2));
        QSignalSpy refused(form->ComboBox2, &ChoiceBox::EditRefused);
        const QString pasted = QStringLiteral("0").repeated(1022) + "12";
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form->ComboBox2->currentText(), pasted);
        QCOMPARE(gameState.RangeTop, 12);
        QTest::qWait(1);
        QCOMPARE(refused.count(), 0);
        QVERIFY(!ShownNote());
    }
};

QTEST_MAIN(ChoiceBoxTest)

#include "choice_box_test.moc"
