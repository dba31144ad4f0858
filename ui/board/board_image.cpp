// SPDX-License-Identifier: MIT
#include "board_image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

BoardImage::BoardImage(QWidget* parent)
    : QWidget(parent)
    , presenter_(DirectPresenter::Create(this, ImageSurface::PictureSize(devicePixelRatioF())))
    , surface_(devicePixelRatioF(), presenter_ ? presenter_->Picture() : QImage())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
}

BoardImage::~BoardImage() = default;

// On a screen of another resolution (the window moved, or the screen's
// scale changed) the picture is made anew at the screen's resolution.
void BoardImage::FollowScreen()
{
    const double scale = devicePixelRatioF();
    if (scale == surface_.Scale()) return;
    const QSize size = ImageSurface::PictureSize(scale);
    if (presenter_) {
        LeaveDirect();  // painted as a widget, unless a new presenter comes
        presenter_ = DirectPresenter::Create(this, size);
    }
    surface_.SetScale(scale, presenter_ ? presenter_->Picture() : QImage());
    if (presenter_)
        presenter_->Present(DeviceRect(rect()));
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

void BoardImage::ShowPicture()
{
    FollowScreen();
    if (!surface_.HasPass()) return;  // a tick that drew nothing shows nothing anew
    if (presenter_) {
        presenter_->WaitUntilRead();
        if (const QString failure = presenter_->Failure(); !failure.isEmpty()) {
            qWarning("The board is painted as a widget from now on: %s.", qUtf8Printable(failure));
            LeaveDirect();  // with the pass just drawn
            // The window may be what failed (another client can destroy it): the widget gets a new one.
            destroy();
            create();
        }
    }
    surface_.Finish();
    if (presenter_)
        presenter_->Present(DeviceRect(rect()));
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
        presenter_->Present(DeviceRect(area));
        return;
    }
    QPainter painter(this);
    painter.drawImage(area, surface_.Image(), DeviceRect(area));
}

void BoardImage::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    emit MouseDown(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
}

void BoardImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}
