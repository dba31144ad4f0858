// SPDX-License-Identifier: MIT
// The floor the game is measured against: a bare Qt Widgets window whose
// child shows a 300 x 400 picture and scrolls it by a pixel every 20 ms.
// With TESSMARA_FLOOR_CORNER=N it marks only the picture's N x N top-left
// corner for repainting each time, which shows what a frame costs however
// little of it changes.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class ScrollingPicture : public QWidget {
public:
    explicit ScrollingPicture(QWidget* parent)
        : QWidget(parent)
        , picture_(300, 400, QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(27, 32, picture_.width(), picture_.height());
        picture_.fill(Qt::white);
        QPainter painter(&picture_);
        for (int y = 0; y < picture_.height(); y += 100) painter.drawRect(0, y, 74, 99);
        painter.setPen(Qt::blue);
        painter.drawText(20, 60, QStringLiteral("1234"));
        const int corner = qEnvironmentVariableIntValue("TESSMARA_FLOOR_CORNER");
        const QRect repainted = corner > 0 ? QRect(0, 0, corner, corner) : rect();
        connect(&timer_, &QTimer::timeout, this, [this, repainted] {
            offset_ = (offset_ + 1) % picture_.height();
            update(repainted);
        });
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.start(20);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, offset_, picture_);
        painter.drawImage(0, offset_ - picture_.height(), picture_);
    }

private:
    QImage picture_;
    QTimer timer_;
    int offset_ = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.resize(434, 492);
    new ScrollingPicture(&window);
    // A web page's canvas is the window's client area, as the game's page has it.
    if (QGuiApplication::platformName() == QLatin1String("wasm"))
        window.showFullScreen();
    else
        window.show();
    return QApplication::exec();
}
