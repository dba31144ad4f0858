// SPDX-License-Identifier: MIT
#include "board_image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "board_geometry.h"

BoardImage::BoardImage(QWidget* parent)
    : QWidget(parent)
    , presenter_(DirectPresenter::Create(this, ImageSurface::MemorySize(devicePixelRatioF())))
    , surface_(devicePixelRatioF(), presenter_ ? presenter_->Picture() : QImage())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    if (parent) parent->installEventFilter(this);
}

BoardImage::~BoardImage() = default;

// On a screen of another resolution (the window moved, or the screen's
// scale changed) the picture is made anew at the screen's resolution.
void BoardImage::FollowScreen()
{
    const double scale = devicePixelRatioF();
    if (scale == surface_.Scale()) return;
    const QSize size = ImageSurface::MemorySize(scale);
    if (presenter_) {
        LeaveDirect();  // painted as a widget, unless a new presenter comes
        presenter_ = DirectPresenter::Create(this, size);
    }
    surface_.SetScale(scale, presenter_ ? presenter_->Picture() : QImage());
    if (presenter_)
        Present(rect());
    else
        update();
}

// The surface moves off the presenter's memory before the presenter goes.
void BoardImage::LeaveDirect()
{
    presenter_->WaitUntilRead();
    surface_.SetScale(surface_.Scale());
    presenter_.reset();
    setAttribute(Qt::WA_PaintOnScreen, false);
    update();
}

QRect BoardImage::DeviceRect(const QRect& area) const
{
    const double scale = surface_.Scale();
    const QPoint topLeft(static_cast<int>(std::floor(area.left() * scale)), static_cast<int>(std::floor(area.top() * scale)));
    const QPoint end(static_cast<int>(std::ceil((area.right() + 1) * scale)), static_cast<int>(std::ceil((area.bottom() + 1) * scale)));
    return QRect(topLeft, end - QPoint(1, 1));
}

// Once the presenter has failed, the board paints as a widget from then on.
// Returns whether it did so now.
bool BoardImage::StepAside()
{
    if (!presenter_) return false;
    presenter_->WaitUntilRead();
    const QString failure = presenter_->Failure();
    if (failure.isEmpty()) return false;
    qWarning("The board is painted as a widget from now on: %s.", qUtf8Printable(failure));
    LeaveDirect();  // with the last pass
    // A window of its own may be what failed (another client can destroy it): the widget gets a new one.
    if (windowHandle()) {
        destroy();
        create();
    }
    return true;
}

// A failure seen while showing is acted on once the paint or tick is over.
void BoardImage::Present(const QRect& area)
{
    presenter_->Present(DeviceRect(area), surface_.FirstRow());
    if (!presenter_->Failure().isEmpty()) QMetaObject::invokeMethod(this, &BoardImage::StepAside, Qt::QueuedConnection);
}

void BoardImage::ShowPicture()
{
    // A widget follows the screen when it paints; only a presenter, which
    // shows the picture without a paint, has to look now.
    if (presenter_) FollowScreen();
    if (!surface_.HasPass()) return;  // a tick that drew nothing shows nothing anew
    StepAside();
    surface_.Finish();
    if (presenter_)
        Present(rect());
    else
        update();
}

QPaintEngine* BoardImage::paintEngine() const
{
    return presenter_ ? nullptr : QWidget::paintEngine();
}

void BoardImage::paintEvent(QPaintEvent* event)
{
    FollowScreen();
    const QRect area = event->rect() & rect();
    if (presenter_) {
        Present(area);
        return;
    }
    QPainter painter(this);
    painter.drawImage(area, surface_.Image(), DeviceRect(area));
}

// Qt hands a widget its press rounded to the nearest whole point, which at a
// scale above 1 need not be the board pixel drawn under the pointer, and may
// fall just past the board. The window system's own place of the press, a
// whole pixel of the window, comes through unrounded as the press's place
// in its window: the board pixel is read from that, through the same
// mapping the picture is painted with.
QPoint BoardImage::PicturePixel(const QMouseEvent& event, const QWidget& receiver) const
{
    const double scale = surface_.Scale();
    // The widget whose window the press came to: the board's own, when it has one.
    const QWidget* host = receiver.windowHandle() ? &receiver : receiver.nativeParentWidget();
    const QPointF receiverCorner = receiver.mapTo(host, QPoint(0, 0));
    QPointF inWindow = event.scenePosition();
    // A press sent to the widget itself (a test's) has its place in the
    // widget for its place in the window, unrounded already.
    const QPointF rounding = inWindow - receiverCorner - event.position();
    if (std::abs(rounding.x()) > 0.5 || std::abs(rounding.y()) > 0.5) inWindow = receiverCorner + event.position();
    // The picture starts at the device pixel nearest the board's corner, as
    // painting a widget that starts between two rounds it.
    const QPointF corner = QPointF(mapTo(host, QPoint(0, 0))) * scale;
    // Within a millionth, as the window system's pixel went through a division and back.
    const auto pixel = [scale](double at, double start) {
        return static_cast<int>(std::floor(at * scale + 1e-6)) - qRound(start);
    };
    return {pixel(inWindow.x(), corner.x()), pixel(inWindow.y(), corner.y())};
}

void BoardImage::Press(QPoint picturePixel)
{
    emit MouseDown(std::clamp(surface_.BoardPixel(picturePixel.x()), 0, game::BoardWidth - 1),
                   std::clamp(surface_.BoardPixel(picturePixel.y()), 0, game::BoardHeight - 1));
}

void BoardImage::mousePressEvent(QMouseEvent* event)
{
    Press(PicturePixel(*event, *this));
}

void BoardImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

bool BoardImage::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == parent() && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
        const QPoint pixel = PicturePixel(*static_cast<QMouseEvent*>(event), *parentWidget());
        const double scale = surface_.Scale();
        const QRect drawn(0, 0, static_cast<int>(std::floor(game::BoardWidth * scale)),
                          static_cast<int>(std::floor(game::BoardHeight * scale)));
        if (drawn.contains(pixel)) {
            Press(pixel);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
