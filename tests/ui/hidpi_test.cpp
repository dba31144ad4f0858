// SPDX-License-Identifier: MIT
// The window on a screen of a higher resolution (QT_SCALE_FACTOR, set by the
// test's environment): the board is drawn at the screen's resolution, every
// board coordinate keeps its meaning, and a press on any of the screen's
// pixels lands on the board pixel drawn there.
#include <QBackingStore>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>
#include <qpa/qwindowsysteminterface.h>

#include "board/board_image.h"
#include "cells.h"
#include "random_draw.h"
#include "score_edit.h"

class HiDpiTest : public QObject {
    Q_OBJECT

    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    std::unique_ptr<TForm1> window;
    ulong pressTime = 0;

    // The board pixel the picture shows at a device pixel of the board: the
    // one whose block of device pixels holds it.
    int DrawnAt(int device) const
    {
        for (int b = 0;; ++b)
            if (device < static_cast<int>(std::floor((b + 1) * scale))) return b;
    }

    // Where the board's picture starts among the window's device pixels, read
    // from what was painted: the grid's outline is the first black there.
    QPoint PictureOrigin() const
    {
        const QWidget* board = window->Image1;
        QPaintDevice* device = window->backingStore()->paintDevice();
        if (device->devType() != QInternal::Image) return {};
        const QImage& shown = *static_cast<QImage*>(device);
        const auto black = [&](int x, int y) { return (shown.pixel(x, y) & 0xFFFFFF) == 0; };
        const QPoint middle = board->mapTo(window.get(), QPoint(37, 50)) * scale;
        QPoint origin;
        while (!black(origin.x(), middle.y())) origin.rx()++;
        while (!black(middle.x(), origin.y())) origin.ry()++;
        return origin;
    }

    // A press and its release as the window system hands them over: at a
    // whole device pixel of the window, never a double click.
    void PressAtDevicePixel(QPoint at)
    {
        QWindow* shown = window->windowHandle();
        const QPointF global = QPointF(shown->mapToGlobal(QPoint(0, 0))) * scale + at;
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            pressTime += 10000;
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
                shown, pressTime, QPointF(at), global, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                Qt::LeftButton, type);
        }
    }

private slots:
    void init()
    {
        game::RestartRandom();
        gameState = game::InitialGameState();
        window = std::make_unique<TForm1>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { window.reset(); }

    void boardIsDrawnAtTheScreensResolution()
    {
        TForm1& form = *window;
        QCOMPARE(form.size(), QSize(434, 492));
        QCOMPARE(form.Image1->size(), QSize(300, 400));
        QCOMPARE(form.Image1->devicePixelRatioF(), scale);
        const ImageSurface& surface = form.Image1->Surface();
        QCOMPARE(surface.Scale(), scale);
        QCOMPARE(surface.Image().size(), ImageSurface::PictureSize(scale));
        // The empty grid's pen is one board pixel wide, however many of the
        // screen's pixels that is.
        const int edge = static_cast<int>(std::floor(scale));
        for (int x = 0; x < edge; ++x) QCOMPARE(surface.Image().pixel(x, 50) & 0xFFFFFF, 0u);
        QCOMPARE(surface.Image().pixel(edge, 50) & 0xFFFFFF, 0xFFFFFFu);
    }

    void pressesLandOnTheBoardPixelDrawnThere_data()
    {
        // Board pixels whose device pixels are all pressed, each way.
        QTest::addColumn<QRect>("pressed");
        QTest::newRow("column 0 to 1, across the slot edge") << QRect(QPoint(73, 150), QPoint(76, 150));
        QTest::newRow("slot 0 to 1, across the slot edge") << QRect(QPoint(30, 98), QPoint(30, 101));
        QTest::newRow("the last column") << QRect(QPoint(299, 0), QPoint(299, 399));
        QTest::newRow("the last row") << QRect(QPoint(0, 399), QPoint(299, 399));
    }

    void pressesLandOnTheBoardPixelDrawnThere()
    {
        QFETCH(QRect, pressed);
        TForm1& form = *window;
        QVERIFY(!form.Image1->Direct());  // presses go to the window holding the board
        for (auto& column : gameState.CellText) column.fill("7");
        const QPoint origin = PictureOrigin();
        const auto first = [this](int b) { return static_cast<int>(std::floor(b * scale)); };
        QSignalSpy reported(form.Image1, &BoardImage::MouseDown);
        int presses = 0;
        for (int y = first(pressed.top()); y < first(pressed.bottom() + 1); ++y) {
            for (int x = first(pressed.left()); x < first(pressed.right() + 1); ++x) {
                PressAtDevicePixel(origin + QPoint(x, y));
                ++presses;
                QCOMPARE(reported.count(), presses);
                const QList<QVariant> at = reported.last();
                if (at[0].toInt() != DrawnAt(x) || at[1].toInt() != DrawnAt(y))
                    QFAIL(qPrintable(QStringLiteral("device pixel %1, %2 of the board reported as %3, %4, drawn as %5, %6")
                                         .arg(x).arg(y).arg(at[0].toInt()).arg(at[1].toInt()).arg(DrawnAt(x)).arg(DrawnAt(y))));
            }
        }
    }

    void aPressOnTheLastDevicePixelScores()
    {
        TForm1& form = *window;
        for (auto& column : gameState.CellText) column.fill("8");
        const QPoint last(static_cast<int>(std::floor(300 * scale)) - 1, static_cast<int>(std::floor(400 * scale)) - 1);
        PressAtDevicePixel(PictureOrigin() + last);
        QCOMPARE(form.Edit1->text(), QStringLiteral("1"));
    }

    void pressesHitTheSameSlots()
    {
        TForm1& form = *window;
        for (auto& column : gameState.CellText) column.fill("8");
        QTest::mouseClick(form.Image1, Qt::LeftButton, {}, QPoint(80, 150));  // column 1, slot 2
        QTest::mouseClick(form.Image1, Qt::LeftButton, {}, QPoint(299, 399)); // column 3, slot 4
        QCOMPARE(form.Edit1->text(), QStringLiteral("2"));
        QCOMPARE(gameState.CellText[1][2], std::string("4"));
        QCOMPARE(gameState.CellText[3][4], std::string("4"));
        QCOMPARE(gameState.CellText[0][2], std::string("8"));
    }
};

QTEST_MAIN(HiDpiTest)

#include "hidpi_test.moc"
