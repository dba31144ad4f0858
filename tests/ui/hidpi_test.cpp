// SPDX-License-Identifier: MIT
// The window on a screen of a higher resolution (QT_SCALE_FACTOR, set by the
// test's environment): the board is drawn at the screen's resolution, and
// every board coordinate keeps its meaning.
#include <QTest>
#include <cmath>
#include <memory>

#include "board/board_image.h"
#include "cells.h"
#include "random_draw.h"
#include "score_edit.h"

class HiDpiTest : public QObject {
    Q_OBJECT

    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    std::unique_ptr<TForm1> window;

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
