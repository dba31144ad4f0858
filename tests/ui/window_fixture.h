// SPDX-License-Identifier: MIT
// The game's window as the window tests drive it, headless: a fresh window
// and game state for each test function, every modal box read and closed as
// soon as it opens, and the player's ways of reaching the controls.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

#include "board/board_image.h"
#include "cells.h"
#include "choice_box.h"
#include "game_timer.h"
#include "random_draw.h"
#include "score_edit.h"

// What a modal box showed before the box closer pressed its OK button.
struct SeenBox {
    QString title, text, details;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool fitsOnScreen = false;  // the whole box, its OK button included
};

inline bool FitsOnScreen(QMessageBox* box)
{
    const QRect screen = box->screen()->availableGeometry();
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    const QRect okArea(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    return screen.contains(box->frameGeometry()) && ok->isVisible() && screen.contains(okArea);
}

// A player's text as the boxes' sentences quote it: set apart by an isolate.
inline QString Apart(const QString& text) { return QChar(0x2068) + text + QChar(0x2069); }
// What leads a sentence written left to right in the boxes, so that no
// typed text lends it another direction.
inline const QString LeftToRightMark(QChar(0x200E));

inline QRgb Pixel(const TForm1& form, int x, int y) { return form.Image1->Surface().Image().pixel(x, y) & 0xFFFFFF; }

constexpr QRgb White = 0xFFFFFF, Black = 0x000000, Blue = 0x0000FF, Red = 0xFF0000;

inline int CountPixels(const TForm1& form, QRect area, const std::function<bool(QColor)>& match)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += match(QColor(Pixel(form, x, y)));
    return count;
}

inline bool Bluish(QColor c) { return c.blue() > 160 && c.red() < 100 && c.green() < 100; }
inline bool Reddish(QColor c) { return c.red() > 160 && c.blue() < 100 && c.green() < 100; }

inline void FillBoard(const std::string& number)
{
    for (auto& column : gameState.CellText) column.fill(number);
}

// The base of each window test class: a fresh window for each test
// function, and a failure for any box it did not take.
class WindowFixture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartBoxCloser(); }
    void init() { QVERIFY(OpenWindow()); }

    void cleanup()
    {
        const QList<SeenBox> left = CloseWindow();
        QVERIFY2(left.isEmpty(), qPrintable("a box nobody expected: " + (left.isEmpty() ? QString() : left[0].text)));
    }

protected:
    std::unique_ptr<TForm1> form;
    // Every modal box is read and closed as soon as it opens, so that no test
    // waits on a player; a test takes the boxes it expects.
    QList<SeenBox> boxes;
    QTimer boxCloser;

    void StartBoxCloser()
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

    // The window as the program builds it, on the state as the program loads.
    bool OpenWindow()
    {
        game::RestartRandom();
        gameState = game::InitialGameState();
        form = std::make_unique<TForm1>();
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }

    // Closes the window; returns the boxes the test function did not take.
    QList<SeenBox> CloseWindow()
    {
        form.reset();
        return std::exchange(boxes, {});
    }

    QWidget* Control(const QString& name) const { return form->findChild<QWidget*>(name); }
    bool TimersOn() const { return form->Timer1->isActive() && form->Timer2->isActive() && form->Timer3->isActive(); }
    bool TimersOff() const { return !form->Timer1->isActive() && !form->Timer2->isActive() && !form->Timer3->isActive(); }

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
};
