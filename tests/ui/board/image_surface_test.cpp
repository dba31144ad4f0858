// SPDX-License-Identifier: MIT
// The fast board surface: each figure's exact pixels, and whole passes that
// match the call-by-call picture.
#include <QFile>
#include <QFontInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <tuple>

#include "animation.h"
#include "board_hit.h"
#include "fake_window.h"
#include "board/image_surface.h"
#include "literal_surface.h"
#include "shown_digits.h"

namespace {

constexpr QRgb White = 0xFFFFFF, Black = 0x000000, Blue = 0x0000FF, Red = 0xFF0000;

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// A number of 1 to 10 digits, now and then negative.
std::string RandomNumber(std::mt19937& random)
{
    const int digits = std::uniform_int_distribution(1, 10)(random);
    std::string text(1, static_cast<char>('1' + random() % 9));
    for (int i = 1; i < digits; ++i) text += static_cast<char>('0' + random() % 10);
    if (digits == 10) text[0] = '1';  // stays within 32 bits
    return random() % 8 == 0 ? "-" + text : text;
}

// A board in play with two-digit numbers, the frame over column 1.
game::GameState SomeBoard()
{
    game::GameState state;
    int n = 10;
    for (auto& column : state.CellText)
        for (auto& cell : column) cell = std::to_string(n += 7);
    state.ScrollOffset = 37;
    state.FrameX = 90;
    state.FrameY = 120;
    return state;
}

// The board before play: four columns of four empty boxes.
void DrawEmptyGrid(game::BoardSurface& surface)
{
    surface.SetPenColor(game::clBlack);
    for (int c = 0; c < game::Columns; ++c)
        for (int r = 0; r < 4; ++r)
            surface.Rectangle(game::ColumnLeft(c), game::SlotHeight * r, game::ColumnLeft(c) + game::ColumnWidth,
                              game::SlotHeight * (r + 1));
}

// The picture's pixels that the board shows.
QRect ShownArea(double scale)
{
    return QRect(0, 0, static_cast<int>(std::floor(game::BoardWidth * scale)),
                 static_cast<int>(std::floor(game::BoardHeight * scale)));
}

// Where two pictures first differ, for a failure's message.
QString FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return QStringLiteral("first difference at %1, %2").arg(x).arg(y);
    return {};
}

QImage Drawn(double scale)
{
    ImageSurface surface(scale);
    surface.SetFont(BoardFont());
    game::DrawBoard(SomeBoard(), surface);
    surface.Finish();
    return surface.Image().copy();  // the surface's memory goes with it
}

} // namespace

class ImageSurfaceTest : public QObject {
    Q_OBJECT
private slots:
    void rectangleCoversExactlyItsColumnsAndRows()
    {
        ImageSurface surface;
        surface.SetPenColor(game::clBlue);
        surface.Rectangle(10, 20, 15, 24);  // columns 10..14, rows 20..23
        QVERIFY(surface.Finish());
        const QImage& image = surface.Image();
        for (int x = 10; x <= 14; ++x) {
            QCOMPARE(At(image, x, 20), Blue);
            QCOMPARE(At(image, x, 23), Blue);
        }
        for (int y = 20; y <= 23; ++y) {
            QCOMPARE(At(image, 10, y), Blue);
            QCOMPARE(At(image, 14, y), Blue);
        }
        QCOMPARE(At(image, 11, 21), White);
        QCOMPARE(At(image, 13, 22), White);
        for (auto [x, y] : {std::pair{9, 20}, {15, 20}, {10, 19}, {10, 24}}) QCOMPARE(At(image, x, y), White);
        QVERIFY(!surface.Finish());  // nothing more was drawn
    }

    void rectanglesPastTheEdgesAreClipped()
    {
        ImageSurface surface;
        surface.SetPenColor(game::clRed);
        surface.Rectangle(600, -50, 700, 20);
        surface.Rectangle(-75, 470, 0, 570);  // wholly outside
        surface.Finish();
        QCOMPARE(At(surface.Image(), 600, 0), Red);
        QCOMPARE(At(surface.Image(), 600, 19), Red);
        QCOMPARE(At(surface.Image(), 601, 18), White);
        QCOMPARE(At(surface.Image(), 639, 10), White);  // the right edge lies beyond
    }

    // The face the program carries, not one the system stands in with.
    void boardTextIsInTheCarriedFace()
    {
        QVERIFY(QFile::exists(QStringLiteral(":/faces/LiberationSans-Bold.ttf")));
        const QFont font = BoardFont();
        const QFontInfo face(font);
        QCOMPARE(face.family(), QStringLiteral("Liberation Sans"));
        QVERIFY(face.bold());
        QCOMPARE(font.pointSize(), 22);
    }

    void textStandsOnAnOpaqueWhiteCell()
    {
        ImageSurface surface;
        surface.SetFont(BoardFont());
        surface.SetPenColor(game::clBlack);
        surface.Rectangle(0, 10, 200, 11);  // a one-row black line
        surface.SetFontColor(game::clBlue);
        surface.TextOut(5, 0, " ");
        surface.Finish();
        QCOMPARE(At(surface.Image(), 6, 10), White);
        QCOMPARE(At(surface.Image(), 150, 10), Black);
    }

    void inkBeyondItsCellIsDrawnAsItComes()
    {
        // Slanted letters reach past their cells; such texts blend with what
        // lies beneath and cannot be copied from a tile.
        QFont slanted = BoardFont();
        slanted.setItalic(true);
        slanted.setPointSize(40);
        TextTiles tiles(slanted);
        QVERIFY(!tiles.Get("fjf", QColor(Qt::blue)).opaque);

        ImageSurface fast;
        fast.SetFont(slanted);
        LiteralSurface literal(slanted);
        for (game::BoardSurface* surface : {static_cast<game::BoardSurface*>(&fast), static_cast<game::BoardSurface*>(&literal)}) {
            surface->SetPenColor(game::clRed);
            surface->Rectangle(30, 30, 120, 90);
            surface->SetFontColor(game::clBlue);
            surface->TextOut(20, 20, "fjf");
            surface->TextOut(40, 25, "W/7");
            surface->SetFontColor(game::clRed);
            surface->TextOut(20, 20, "fjf");
        }
        fast.Finish();
        QCOMPARE(fast.Image(), literal.Finish());
    }

    void twiceTheResolutionIsSharpAndTheSameBoard()
    {
        const QImage sharp = Drawn(2);
        const QImage plain = Drawn(1);
        QCOMPARE(sharp.size(), QSize(1280, 960));
        QCOMPARE(sharp.deviceIndependentSize(), QSizeF(640, 480));
        // A one-pixel pen is one board pixel: two of the picture's. The slot
        // at column 0 has its top edge at y 37: black, then blue, then white.
        for (auto [x, y, color] : {std::tuple{0, 80, Black}, {1, 80, Black}, {2, 80, Blue}, {3, 80, Blue}, {4, 80, White},
                                   {40, 74, Black}, {40, 75, Black}, {40, 76, Blue}, {40, 77, Blue}, {40, 78, White}})
            QCOMPARE(At(sharp, x, y), color);
        // The numbers are drawn at the full resolution, not pixel-doubled:
        // many aligned 2 x 2 blocks of their pixels are not of one colour.
        int mixed = 0;
        for (int y = 0; y < 800; y += 2)
            for (int x = 0; x < 600; x += 2)
                mixed += sharp.pixel(x, y) != sharp.pixel(x + 1, y) || sharp.pixel(x, y) != sharp.pixel(x, y + 1) ||
                         sharp.pixel(x, y) != sharp.pixel(x + 1, y + 1);
        QVERIFY2(mixed > 500, qPrintable(QString::number(mixed)));
        // Scaled back down, it is the picture at ratio 1 but for the glyphs'
        // finer edges.
        const QImage down = sharp.scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double difference = 0;
        int far = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 300; ++x) {
                const QColor a(down.pixel(x, y)), b(plain.pixel(x, y));
                const int d = qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
                difference += d;
                far += d > 3 * 128;
            }
        const double mean = difference / (300 * 400 * 3);
        QVERIFY2(mean < 6, qPrintable(QString::number(mean)));
        QVERIFY2(far < 300 * 400 / 100, qPrintable(QString::number(far)));
    }

    void oneAndAHalfCoversEveryBoardPixel()
    {
        const QImage picture = Drawn(1.5);
        QCOMPARE(picture.size(), QSize(960, 720));
        // Board column 1 (blue) covers picture columns 1 and 2, column 2 (white) starts at 3.
        QCOMPARE(At(picture, 0, 120), Black);
        QCOMPARE(At(picture, 1, 120), Blue);
        QCOMPARE(At(picture, 2, 120), Blue);
        QCOMPARE(At(picture, 3, 120), White);
        // The frame's red outline at board x 90 and 164: picture 135 and 246.
        QCOMPARE(At(picture, 135, 200), Red);
        QCOMPARE(At(picture, 246, 200), Red);
        QCOMPARE(At(picture, 247, 200), White);
    }

    void everyPicturePixelReadsAsTheBoardPixelPaintedThere_data()
    {
        QTest::addColumn<double>("scale");
        for (double scale : {1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.25, 3.0})
            QTest::newRow(qPrintable(QString::number(scale))) << scale;
    }

    // Each board pixel of the top row and the left column painted in a
    // colour of its own; a press is judged by reading the picture back.
    void everyPicturePixelReadsAsTheBoardPixelPaintedThere()
    {
        QFETCH(double, scale);
        ImageSurface surface(scale);
        const auto colour = [](int b) { return game::Color{static_cast<std::uint8_t>(b & 0xFF), static_cast<std::uint8_t>(b >> 8), 7}; };
        for (int b = 0; b < 400; ++b) {
            surface.SetPenColor(colour(b));
            surface.Rectangle(b, 0, b + 1, 1);
            surface.Rectangle(0, b, 1, b + 1);
        }
        surface.Finish();
        const auto painted = [](QRgb rgb) { return qRed(rgb) | qGreen(rgb) << 8; };
        const int across = static_cast<int>(std::floor(300 * scale)), down = static_cast<int>(std::floor(400 * scale));
        const int last = static_cast<int>(std::floor(scale)) - 1;  // within the top row's and left column's blocks
        for (int x = static_cast<int>(std::floor(scale)); x < across; ++x)
            QCOMPARE(surface.BoardPixel(x), painted(surface.Image().pixel(x, last)));
        for (int y = static_cast<int>(std::floor(scale)); y < down; ++y)
            QCOMPARE(surface.BoardPixel(y), painted(surface.Image().pixel(last, y)));
        QCOMPARE(surface.BoardPixel(0), 0);
        QCOMPARE(surface.BoardPixel(-1), -1);  // past the board's edges, as far off
        QCOMPARE(surface.BoardPixel(across), 300);
    }

    void aNewScalePaintsTheLastPassAgain()
    {
        ImageSurface surface(1);
        surface.SetFont(BoardFont());
        game::DrawBoard(SomeBoard(), surface);
        surface.Finish();
        surface.SetScale(2);
        QCOMPARE(surface.Image(), Drawn(2));
        surface.SetScale(1);
        QCOMPARE(surface.Image(), Drawn(1));
    }

    // Where the locale writes digits of its own, the board draws its numbers
    // and the frame's factor in them, each text as it is drawn there whole.
    void numbersAreDrawnInTheShownDigits_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("digits");  // 0 to 9, as drawn
        QTest::newRow("Persian") << "fa_IR" << QStringLiteral("۰۱۲۳۴۵۶۷۸۹");
        QTest::newRow("Egyptian Arabic") << "ar_EG" << QStringLiteral("٠١٢٣٤٥٦٧٨٩");
    }

    void numbersAreDrawnInTheShownDigits()
    {
        QFETCH(QString, locale);
        QFETCH(QString, digits);
        ShowDigitsOf(QLocale(locale));
        const auto western = qScopeGuard([] { ShowDigitsOf(QLocale::c()); });
        game::GameState state = SomeBoard();
        ImageSurface fast;
        fast.SetFont(BoardFont());
        LiteralSurface literal(BoardFont(), digits);
        LiteralSurface westernLiteral(BoardFont());
        // Twice, the second pass from the tiles the first one made.
        for (int pass = 0; pass < 2; ++pass) {
            game::DrawBoard(state, fast);
            game::DrawBoard(state, literal);
            game::DrawBoard(state, westernLiteral);
            fast.Finish();
            const QImage& expected = literal.Finish();
            QCOMPARE(FirstDifference(fast.Image(), expected), QString());
            QVERIFY2(expected != westernLiteral.Finish(), "the digits look like 0-9");
            state.ScrollOffset += 1;
        }
    }

    void passesMatchTheCallByCallPicture()
    {
        std::mt19937 random(20261215);
        for (int round = 0; round < 200; ++round) {
            game::GameState state;
            for (auto& column : state.CellText)
                for (auto& cell : column) cell = RandomNumber(random);
            state.Factor = round % 5 == 0 ? std::stoi(RandomNumber(random)) : 2 + static_cast<int>(random() % 9);
            state.ScrollOffset = static_cast<int>(random() % 100);
            state.FrameX = std::uniform_int_distribution(-80, 400)(random);
            state.FrameY = std::uniform_int_distribution(-110, 500)(random);
            state.FrameDX = std::uniform_int_distribution(-4, 4)(random);
            state.FrameDY = std::uniform_int_distribution(-4, 4)(random);

            ImageSurface fast;
            fast.SetFont(BoardFont());
            LiteralSurface literal(BoardFont());
            // A few passes each, so that every pass lands on the one before.
            for (int pass = 0; pass < 3; ++pass) {
                game::DrawBoard(state, fast);
                game::DrawBoard(state, literal);
                fast.Finish();
                const QImage& expected = literal.Finish();
                if (fast.Image() != expected) {
                    for (int y = 0; y < expected.height(); ++y)
                        for (int x = 0; x < expected.width(); ++x)
                            if (fast.Image().pixel(x, y) != expected.pixel(x, y))
                                QFAIL(qPrintable(QStringLiteral("round %1 pass %2: first difference at %3, %4")
                                                     .arg(round).arg(pass).arg(x).arg(y)));
                }
                game::MoveFrame(state);
                state.ScrollOffset = (state.ScrollOffset + 1) % 100;
            }
        }
    }

    // A picture moved far, past the end of its memory: at every pass it is
    // the call-by-call one, with what was left behind beside the moving box
    // kept and what comes into view white.
    void aPictureMovedFarStaysTheCallByCallOne_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("passes");
        QTest::newRow("down a row a pass") << 60 << 1 << 400;
        QTest::newRow("up a row a pass") << 400 << -1 << 400;
        QTest::newRow("down seven rows a pass") << 20 << 7 << 60;
    }

    void aPictureMovedFarStaysTheCallByCallOne()
    {
        QFETCH(int, top);
        QFETCH(int, rows);
        QFETCH(int, passes);
        ImageSurface fast;
        LiteralSurface literal(BoardFont());
        for (int pass = 0; pass < passes; ++pass) {
            const int y = top + pass * rows, x = 320 + pass % 200;
            for (game::BoardSurface* surface : {static_cast<game::BoardSurface*>(&fast), static_cast<game::BoardSurface*>(&literal)}) {
                surface->SetPenColor(game::clBlack);
                surface->Rectangle(0, y, 100, y + 100);  // leaves its top or bottom edge behind
                surface->SetPenColor(game::clRed);
                surface->Rectangle(x, 440, x + 10, 450);  // moves along the rows, not with them
            }
            fast.Finish();
            const QImage& expected = literal.Finish();
            if (fast.Image() != expected)
                QFAIL(qPrintable(QStringLiteral("pass %1: ").arg(pass) + FirstDifference(fast.Image(), expected)));
        }
    }

    // Play as it comes, with every kind of change between two passes: after
    // each step the picture the surface built pass on pass is the one a
    // fresh surface paints from the last pass alone, and at ratio 1 the
    // call-by-call picture of all the passes.
    void everyPassMatchesAWholePassAfterAnySequence_data()
    {
        QTest::addColumn<int>("run");
        for (int run = 0; run < 6; ++run) QTest::newRow(qPrintable(QStringLiteral("sequence %1").arg(run))) << run;
    }

    void everyPassMatchesAWholePassAfterAnySequence()
    {
        constexpr double Scales[] = {1, 1.25, 1.5, 2};
        QFETCH(int, run);
        std::mt19937 random(20261216 + run);
        {
            game::GameState state;
            for (auto& column : state.CellText)
                for (auto& cell : column) cell = RandomNumber(random);
            state.ScrollOffset = static_cast<int>(random() % 100);
            state.FrameX = std::uniform_int_distribution(-80, 330)(random);
            state.FrameY = std::uniform_int_distribution(-110, 430)(random);
            state.FrameDX = std::uniform_int_distribution(-4, 4)(random);
            state.FrameDY = std::uniform_int_distribution(-4, 4)(random);
            FakeWindow window;
            double scale = Scales[run % 4];
            ImageSurface surface(scale);
            surface.SetFont(BoardFont());
            auto literal = std::make_unique<LiteralSurface>(BoardFont());
            std::function<void(game::BoardSurface&)> lastPass = [](game::BoardSurface&) {};
            const auto draw = [&](std::function<void(game::BoardSurface&)> pass) {
                pass(surface);
                pass(*literal);
                lastPass = std::move(pass);
            };
            for (int step = 0; step < 200; ++step) {
                QString what;
                switch (random() % 20) {
                case 0:
                    what = QStringLiteral("press");
                    game::BoardHit(state, window, static_cast<int>(random() % 300), static_cast<int>(random() % 400));
                    break;
                case 1:
                    what = QStringLiteral("factor");
                    state.Factor = random() % 3 == 0 ? std::stoi(RandomNumber(random)) : 2 + static_cast<int>(random() % 9);
                    break;
                case 2:
                    what = QStringLiteral("cell text");
                    state.CellText[random() % game::Columns][random() % game::Slots] = RandomNumber(random);
                    break;
                case 3:
                    what = QStringLiteral("scale");
                    scale = Scales[random() % 4];
                    surface.SetScale(scale);
                    literal = std::make_unique<LiteralSurface>(BoardFont());  // a fresh white picture, as the surface's
                    lastPass(*literal);
                    break;
                case 4:
                    what = QStringLiteral("empty grid");
                    draw(DrawEmptyGrid);
                    break;
                case 5:
                    what = QStringLiteral("fall step");  // rows a tick moves by, whole picture rows at some ratios
                    state.FallStep = std::uniform_int_distribution(1, 8)(random);
                    break;
                case 6:
                    what = QStringLiteral("row advance");
                    state.ScrollOffset = game::SlotHeight;
                    game::AnimationTick(state, surface, window);
                    break;
                default:
                    what = QStringLiteral("tick");
                    if (state.ScrollOffset >= game::SlotHeight) {
                        game::AnimationTick(state, surface, window);  // a row advance, which draws nothing
                        break;
                    }
                    draw([drawn = state](game::BoardSurface& on) { game::DrawBoard(drawn, on); });
                    game::MoveFrame(state);
                    state.ScrollOffset += state.FallStep;
                }
                if (surface.HasPass()) surface.Finish();  // as the board does, which shows what SetScale() painted
                const QString where = QStringLiteral("run %1 step %2 (%3) at ratio %4: ").arg(run).arg(step).arg(what).arg(scale);

                ImageSurface fresh(scale);
                fresh.SetFont(BoardFont());
                lastPass(fresh);
                fresh.Finish();
                const QRect shown = ShownArea(scale);
                const QImage now = surface.Image().copy(shown), whole = fresh.Image().copy(shown);
                if (now != whole) QFAIL(qPrintable(where + FirstDifference(now, whole)));
                if (scale == 1 && surface.Image() != literal->Finish())
                    QFAIL(qPrintable(where + QStringLiteral("call by call, ") + FirstDifference(surface.Image(), literal->image)));
            }
        }
    }
};

QTEST_MAIN(ImageSurfaceTest)
#include "image_surface_test.moc"
